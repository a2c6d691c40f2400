#include "effectors/SizeModifier.h"

#include "effectors/RelativeChange.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(SizeModifier, BaseEffectorProperty, "GameFramework.Effectors.SizeModifier");

namespace {
engine::Vector3 Changed(const engine::Vector3& scale, const RelativeChange& change, bool undo) {
  const auto each = [&](float value) { return undo ? change.Undone(value) : change.Applied(value); };
  return {each(scale.x), each(scale.y), each(scale.z)};
}
}  // namespace

void SizeModifier::OnModifyProperty(engine::Collider& other) { StartPersistent(SizeModify(other)); }

engine::Routine SizeModifier::SizeModify(engine::Collider& other) const {
  const std::optional<RelativeChange> change =
      RelativeChange::Of(effectorType, isAdder, addingFactor, multiplyingFactor, *this);
  const engine::Ref<engine::Transform> target(other.Owner().GetTransform());
  return EffectRoutine(
      [target, change] {
        if (engine::Transform* live = target.Get(); live && change) {
          live->SetLocalScale(Changed(live->LocalScale(), *change, false));
        }
        return [target, change] {
          if (engine::Transform* live = target.Get(); live && change) {
            live->SetLocalScale(Changed(live->LocalScale(), *change, true));
          }
        };
      },
      Timing());
}

}  // namespace GameFramework::Effectors
