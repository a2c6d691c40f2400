/*
 * Pauses the touched object's movement component and supplies the matching resume step to the
 * effect routine.
 */
#include "effectors/Stunner.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "movement/MovementComponent.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(Stunner, BaseEffectorProperty, "GameFramework.Effectors.Stunner");
AF_REGISTER_NO_FIELDS(Stunner, BaseEffectorProperty);

void Stunner::OnModifyProperty(engine::Collider& other) { StartPersistent(Stun(other)); }

engine::Routine Stunner::Stun(engine::Collider& other) const {
  using EC::MovementComponent;
  // Searched on the collider's own object only. Without the component the Ref stays empty and both
  // steps do nothing.
  const engine::Ref<MovementComponent> movement(other.Owner().GetComponent<MovementComponent>());
  return EffectRoutine(
      [movement] {
        if (MovementComponent* live = movement.Get()) live->PauseMove();
        return [movement] {
          // Resolved again, since the component may have been destroyed while it was paused.
          if (MovementComponent* live = movement.Get()) live->ResumeMove();
        };
      },
      Timing());
}

}  // namespace GameFramework::Effectors
