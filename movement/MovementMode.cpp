/*
 * Guards the life cycle of one movement with two flags, one for being in progress and one for
 * being allowed to move. The public calls check and change the flags first and then run the
 * matching hook, so a concrete mode sees the new state. Ending also notifies the owner through the
 * callback given to InitMovement. The turning helpers yield a rotation only while the movement
 * runs.
 */
#include "movement/MovementMode.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "movement/MovementComponent.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(MovementMode, void, "GameFramework.EC.MovementMode");
AF_REGISTER_FIELDS(MovementMode, void);

// A derived class must override this; otherwise its copy would be a plain MovementMode without its
// hooks and fields.
std::unique_ptr<MovementMode> MovementMode::Clone() const { return std::make_unique<MovementMode>(*this); }

void MovementMode::InitMovement(engine::SceneObject& object, std::function<void()> onComplete, UpdateMode mode,
                                MovementComponent* owner) {
  sceneObject = object;
  transform = object.GetTransform();
  onMoveComplete = std::move(onComplete);
  updateMode = mode;
  movementComponent = owner;
  canMove = true;
  isMovementInProgress = false;
  // Comes last because overrides read the bindings set above, such as the transform and the update
  // mode.
  OnInit();
}

void MovementMode::StartMovement(bool paused) {
  // Set before the check, so a repeated start still applies its pause state, though OnStart does
  // not run again.
  canMove = !paused;
  if (isMovementInProgress) {
    engine::Debug::LogWarning(
        "StartMovement was called but a movement was already taking place. Please call EndMovement first to end the "
        "previous movement.");
    return;
  }
  isMovementInProgress = true;
  OnStart();
}

void MovementMode::PauseMovement() {
  if (!isMovementInProgress) {
    engine::Debug::LogWarning("PauseMovement was called but there was no movement taking place.");
    return;
  }
  canMove = false;
  OnPause();
}

void MovementMode::ResumeMovement() {
  if (!isMovementInProgress) {
    engine::Debug::LogWarning("ResumeMovement was called but there was no movement taking place.");
    return;
  }
  canMove = true;
  OnResume();
}

void MovementMode::UpdateMovement(float dt) {
  if (IsRunning()) OnUpdate(dt);
}

void MovementMode::EndMovement() {
  if (!isMovementInProgress) {
    engine::Debug::LogWarning("EndMovement was called but no movement was in progress..");
    return;
  }
  // Cleared before the hook and the callback, so a nested EndMovement from either just logs a
  // warning instead of recursing.
  isMovementInProgress = false;
  OnEnd();
  if (onMoveComplete) onMoveComplete();
}

// Writes the rotation only on success. Flattening (0.6, 0.8, 0) gives (0.6, 0, 0), which is a
// usable facing; (0, 1, 0) gives zero and fails.
bool MovementMode::LookAlong(const engine::Vector3& direction, bool verticalLook, engine::Quaternion& rotation) {
  const engine::Vector3 look{direction.x, verticalLook ? direction.y : 0.0f, direction.z};
  // Straight above or below, the flattened direction is zero: no facing to take.
  if (engine::Vec3::SqrMagnitude(look) < engine::kEpsilon * engine::kEpsilon) return false;
  rotation = engine::Quat::LookRotation(look, engine::Vec3::Up);
  return true;
}

bool MovementMode::RotationTowards(const engine::SceneObject* other, bool verticalLook,
                                   engine::Quaternion& rotation) const {
  const engine::Transform* own = transform.Get();
  if (!IsRunning() || !own || !other || !other->IsLive()) return false;
  // Normalising before the flattening makes the zero test depend on steepness, not on how far away
  // the other object is.
  const engine::Vector3 direction = engine::Vec3::Normalized(other->GetTransform().Position() - own->Position());
  return LookAlong(direction, verticalLook, rotation);
}

void MovementMode::TurnTowards(engine::SceneObject* other, bool verticalLook) {
  engine::Quaternion rotation;
  if (RotationTowards(other, verticalLook, rotation)) transform->SetRotation(rotation);
}

void MovementMode::TurnBy(float angle, const engine::Vector3& axis) {
  engine::Transform* own = transform.Get();
  if (!IsRunning() || !own) return;
  // The new turn stands on the right, so it applies about the object's own axis; the reverse order
  // would use the world's.
  own->SetRotation(own->Rotation() * engine::Quat::AngleAxis(angle, axis));
}

void MovementMode::DeclareFields(engine::FieldDeclaration<MovementMode>& fields) {
  fields.Add("movementSpeed", &MovementMode::movementSpeed);
}

}  // namespace GameFramework::EC
