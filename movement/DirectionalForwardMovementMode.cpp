/*
 * Moves an entity one step along a direction per update and turns it, through its rigid body or
 * directly through its transform. OnInit resolves the direction source and the body; OnUpdate
 * works from those stored references and does nothing once the rigid-body set-up was refused. With
 * a body, the update pushes or moves it and returns, so the speed ramp belongs to the transform
 * path alone. Both turning methods end in Turn, which prefers the body.
 */
#include "movement/DirectionalForwardMovementMode.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/serialization/FieldDeclaration.h"

#include <string>

namespace GameFramework::EC {

AF_REGISTER_TYPE(DirectionalForwardMovementMode, MovementMode, "GameFramework.EC.DirectionalForwardMovementMode");
AF_REGISTER_FIELDS(DirectionalForwardMovementMode, MovementMode);

std::unique_ptr<MovementMode> DirectionalForwardMovementMode::Clone() const {
  return std::make_unique<DirectionalForwardMovementMode>(*this);
}

void DirectionalForwardMovementMode::OnInit() {
  // Unit length makes movementSpeed a world speed: (3, 0, 4) becomes (0.6, 0, 0.8). A custom
  // vector set later is used at its given length until the next initialisation.
  directionVector = engine::Vec3::Normalized(directionVector);
  currentSpeed = 0.0f;
  if (!customDirection) FindDirectionTarget();
  if (useRigidbody) FindRigidBody();
}

void DirectionalForwardMovementMode::FindDirectionTarget() {
  engine::Transform* own = transform.Get();
  if (!own) return;
  if (useCustomDirectionTarget) directionTargetTransform = own->Find(directionTargetTransformName);
  if (directionTargetTransform) return;
  if (useCustomDirectionTarget) {
    engine::Debug::LogWarning("Couldn't find " + directionTargetTransformName + " in entity " + own->Name() +
                              ". Using sceneObject itself.");
  }
  directionTargetTransform = own;
}

void DirectionalForwardMovementMode::FindRigidBody() {
  const engine::SceneObject* object = sceneObject.Get();
  if (!object) return;
  rb = object->GetComponent<engine::RigidBody>();
  if (!rb) {
    engine::Debug::LogWarning("DirectionalMovementComponent in entity " + object->Name() +
                              " needs a rigidbody in the SceneObject.");
    // Without this, OnUpdate would find no body and fall through to moving the transform.
    canUpdate = false;
  }
  if (updateMode != UpdateMode::Fixed) {
    engine::Debug::LogWarning("Using rigidbody but update mode is not set to fixed in MovementComponent of entity " +
                              object->Name() + ". Will not update.");
    canUpdate = false;
  }
}

void DirectionalForwardMovementMode::OnUpdate(float dt) {
  if (!canUpdate) return;
  engine::Transform* own = transform.Get();
  engine::Vector3 direction = directionVector;
  if (!customDirection) {
    // Usually the entity's own transform, already at hand.
    const engine::Transform* target = directionTargetTransform == transform ? own : directionTargetTransform.Get();
    if (target) direction = target->Forward();
    // Stored before the inversion below; if the reversed vector were kept, losing the target would
    // flip the direction on each following update.
    directionVector = direction;
  }
  if (invertDirection) direction = -direction;
  // An assigned body that no longer exists ends the update instead of letting the transform path
  // take over.
  if (rb.Id()) {
    engine::RigidBody* body = rb.Get();
    if (!body) return;
    if (useForce) {
      // The push depends on forceMagnitude and forceMode; movementSpeed, its modifier and dt have
      // no effect here.
      body->AddForce(direction * forceMagnitude, forceMode);
    } else {
      // With speed 5, modifier 2 and dt 0.02 the body moves 0.2 units along a unit direction.
      body->MovePosition(body->Position() + direction * movementSpeed * MovementSpeedModifier() * dt);
    }
    return;
  }
  if (!own) return;
  if (useAcceleration) {
    // With acceleration 4, maxSpeed 10 and dt 0.5, updates give 2, 4, 6, 8, 10 and then stay at
    // 10. The result replaces movementSpeed, so a speed set from outside is overwritten at the
    // next update.
    currentSpeed = engine::Clamp(currentSpeed + acceleration * dt, 0.0f, maxSpeed);
    movementSpeed = currentSpeed;
  }
  own->SetPosition(own->Position() + direction * dt * movementSpeed * MovementSpeedModifier());
}

void DirectionalForwardMovementMode::Turn(engine::Transform& own, const engine::Quaternion& rotation) {
  if (engine::RigidBody* body = rb.Get()) {
    body->MoveRotation(rotation);
  } else {
    own.SetRotation(rotation);
  }
}

void DirectionalForwardMovementMode::TurnTowards(engine::SceneObject* other, bool verticalLook) {
  engine::Quaternion rotation;
  // RotationTowards succeeds only when the own transform is live, which is what permits the
  // dereference.
  if (RotationTowards(other, verticalLook, rotation)) Turn(*transform.Get(), rotation);
}

void DirectionalForwardMovementMode::TurnBy(float angle, const engine::Vector3& axis) {
  engine::Transform* own = transform.Get();
  if (!IsRunning() || !own) return;
  const engine::RigidBody* body = rb.Get();
  const engine::Quaternion current = body ? body->Rotation() : own->Rotation();
  // Multiplying on the right makes the axis count in the entity's own frame.
  Turn(*own, current * engine::Quat::AngleAxis(angle, axis));
}

void DirectionalForwardMovementMode::SetForceModeValue(std::int32_t value) {
  // There is no default case: a 3 falls past the switch to the error and leaves forceMode as it
  // was.
  switch (static_cast<engine::ForceMode>(value)) {
    case engine::ForceMode::Force:
    case engine::ForceMode::Impulse:
    case engine::ForceMode::VelocityChange:
    case engine::ForceMode::Acceleration: forceMode = static_cast<engine::ForceMode>(value); return;
  }
  engine::Debug::LogError("Force mode " + std::to_string(value) + " is none of 0, 1, 2 and 5; kept " +
                          std::to_string(ForceModeValue()) + ".");
}

void DirectionalForwardMovementMode::DeclareFields(engine::FieldDeclaration<DirectionalForwardMovementMode>& fields) {
  using Mode = DirectionalForwardMovementMode;
  fields.Add("invertDirection", &Mode::invertDirection);
  fields.Add("customDirection", &Mode::customDirection);
  fields.Add("directionVector", &Mode::directionVector).ShowWhen("customDirection", true);
  fields.Add("useCustomDirectionTarget", &Mode::useCustomDirectionTarget).ShowWhen("customDirection", false);
  fields.Add("directionTargetTransformName", &Mode::directionTargetTransformName)
      .ShowWhen("useCustomDirectionTarget", true);
  fields.Add("useForce", &Mode::useForce).ShowWhen("useRigidbody", true);
  fields.Add("useAcceleration", &Mode::useAcceleration).ShowWhen("useRigidbody", false);
  fields.Add("acceleration", &Mode::acceleration).ShowWhen("useAcceleration", true);
  fields.Add("maxSpeed", &Mode::maxSpeed).ShowWhen("useAcceleration", true);
  fields.Add("currentSpeed", &Mode::currentSpeed);
  fields.Add("useRigidbody", &Mode::useRigidbody);
  // Goes through the getter and setter, so a stored number is checked before it becomes a force
  // mode.
  fields.Add("forceMode", &Mode::ForceModeValue, &Mode::SetForceModeValue).ShowWhen("useForce", true);
  fields.Add("forceMagnitude", &Mode::forceMagnitude).ShowWhen("useForce", true);
}

}  // namespace GameFramework::EC
