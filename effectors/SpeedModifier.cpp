/*
 * Applies a speed change to the touched object's movement component and supplies the step that
 * reverts it. The apply and undo amounts are worked out before the effect routine is made, and its
 * lambdas capture them with a Ref to the target, so later edits to this property's fields do not
 * reach an effect already made.
 */
#include "effectors/SpeedModifier.h"

#include "effectors/RelativeChange.h"
#include "engine/physics/Collider.h"
#include "movement/MovementComponent.h"
#include "utility/SceneObjectExtensions.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(SpeedModifier, BaseEffectorProperty, "GameFramework.Effectors.SpeedModifier");
AF_REGISTER_FIELDS(SpeedModifier, BaseEffectorProperty);

void SpeedModifier::OnModifyProperty(engine::Collider& other) { StartPersistent(SpeedModify(other)); }

engine::Routine SpeedModifier::SpeedModify(engine::Collider& other) const {
  using EC::MovementComponent;
  const std::optional<RelativeChange> change =
      RelativeChange::Of(effectorType, isAdder, addingFactor, multiplyingFactor, *this);
  const engine::Ref<engine::SceneObject> target(other.Owner());
  return EffectRoutine(
      [target, change] {
        // Stays empty when there is no change to make, which also turns the undo below into a
        // no-op.
        engine::Ref<MovementComponent> movement;
        if (change) {
          movement = Utility::SceneObjectExtensions::GetEntityComponent<MovementComponent>(target.Get());
          if (MovementComponent* live = movement.Get()) live->ModifySpeed(change->apply, change->add);
        }
        // Captures the component itself, so the undo reaches the one that was changed without a
        // second search.
        return [movement, change] {
          if (MovementComponent* live = movement.Get()) live->ModifySpeed(change->undo, change->add);
        };
      },
      Timing());
}

void SpeedModifier::DeclareFields(engine::FieldDeclaration<SpeedModifier>& fields) {
  fields.Add("effectorType", &SpeedModifier::effectorType);
  fields.Add("isAdder", &SpeedModifier::isAdder);
  fields.Add("addingFactor", &SpeedModifier::addingFactor).ShowWhen("isAdder", true);
  fields.Add("multiplyingFactor", &SpeedModifier::multiplyingFactor).ShowWhen("isAdder", false);
}

}  // namespace GameFramework::Effectors
