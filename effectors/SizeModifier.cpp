/*
 * Changes the local scale of the contact's object and later reverses the change. The amounts are
 * worked out once, when the routine is built, and both steps carry the same copy, so editing the
 * fields during a countdown does not unbalance the undo.
 */
#include "effectors/SizeModifier.h"

#include "effectors/RelativeChange.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(SizeModifier, BaseEffectorProperty, "GameFramework.Effectors.SizeModifier");
AF_REGISTER_FIELDS(SizeModifier, BaseEffectorProperty);

void SizeModifier::OnModifyProperty(engine::Collider& other) { StartPersistent(SizeModify(other)); }

engine::Routine SizeModifier::SizeModify(engine::Collider& other) const {
  // None for a factor of 0; the routine still starts, but both steps then leave the scale alone.
  const std::optional<RelativeChange> change =
      RelativeChange::Of(effectorType, isAdder, addingFactor, multiplyingFactor, *this);
  const engine::Ref<engine::Transform> target(other.Owner().GetTransform());
  return EffectRoutine(
      [target, change] {
        if (engine::Transform* live = target.Get(); live && change) {
          live->SetLocalScale(change->Applied(live->LocalScale()));
        }
        return [target, change] {
          if (engine::Transform* live = target.Get(); live && change) {
            // Works from the current scale, not a saved one. Zones multiplying by 2 and 4 take 1
            // to 8; undoing the first gives 4, and undoing the second gives 1.
            live->SetLocalScale(change->Undone(live->LocalScale()));
          }
        };
      },
      Timing());
}

void SizeModifier::DeclareFields(engine::FieldDeclaration<SizeModifier>& fields) {
  fields.Add("effectorType", &SizeModifier::effectorType);
  fields.Add("isAdder", &SizeModifier::isAdder);
  fields.Add("addingFactor", &SizeModifier::addingFactor).ShowWhen("isAdder", true);
  fields.Add("multiplyingFactor", &SizeModifier::multiplyingFactor).ShowWhen("isAdder", false);
}

}  // namespace GameFramework::Effectors
