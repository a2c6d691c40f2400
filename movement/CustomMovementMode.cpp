/*
 * Places the object wherever a supplied method says. Each update fetches the method afresh, so
 * replacing it takes effect on the next update. Elapsed time is not passed on, and an empty result
 * leaves the object where it is.
 */
#include "movement/CustomMovementMode.h"

#include "engine/core/TypeRegistry.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(CustomMovementMode, MovementMode, "GameFramework.EC.CustomMovementMode");
AF_REGISTER_NO_FIELDS(CustomMovementMode, MovementMode);

std::unique_ptr<MovementMode> CustomMovementMode::Clone() const { return std::make_unique<CustomMovementMode>(*this); }

void CustomMovementMode::OnUpdate(float /*dt*/) {
  const DesiredTransformMethod::Method& method = desiredTransformMethod.GetDesiredTransform();
  engine::Transform* own = transform.Get();
  if (!method || !own) return;
  if (const std::optional<DesiredTransform> desired = method()) {
    own->SetPositionAndRotation(desired->desiredPosition, desired->desiredDirection);
  }
}

}  // namespace GameFramework::EC
