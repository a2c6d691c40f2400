#pragma once
// Pushes an entity along a direction on every update: a direction vector set
// in the editor or by input, or the forward direction of the entity or of a
// named child, optionally reversed. It moves the transform (with an optional
// speed ramp) or the entity's rigid body (moved, or pushed by a force), and
// turns through the rigid body when there is one. Speeds are world units per
// second along a unit direction.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "movement/MovementMode.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <string>

namespace GameFramework::EC {

class DirectionalForwardMovementMode : public MovementMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<DirectionalForwardMovementMode>& fields);
  std::unique_ptr<MovementMode> Clone() const override;

  bool invertDirection = false;
  bool customDirection = false;  // use the direction vector, not a forward direction
  bool useCustomDirectionTarget = false;  // take the forward direction of a named child
  std::string directionTargetTransformName;
  bool useForce = false;         // with a rigid body: push by a force instead of moving it
  bool useAcceleration = false;  // without a rigid body: ramp the speed up from 0
  float acceleration = 0.0f;     // units per second squared
  float maxSpeed = 0.0f;
  bool useRigidbody = false;
  // Level data stores the engine's values: Force 0, Impulse 1, VelocityChange 2, Acceleration 5.
  engine::ForceMode forceMode = engine::ForceMode::Force;
  float forceMagnitude = 1.0f;
  // The force mode as level data holds it: 0, 1, 2 or 5. Another number is
  // refused with an error and the mode kept.
  std::int32_t ForceModeValue() const { return static_cast<std::int32_t>(forceMode); }
  void SetForceModeValue(std::int32_t value);

  // Normalised at every initialisation. Without a custom direction every
  // update overwrites it with the forward direction in use.
  engine::Vector3 DirectionVector() const { return directionVector; }
  void SetDirectionVector(const engine::Vector3& direction) { directionVector = direction; }
  // One component (0 x, 1 y, 2 z) of the vector; other axes are ignored.
  void SetDirectionVector(int axis, float value) {
    if (axis >= 0 && axis < 3) directionVector[axis] = value;
  }
  float CurrentSpeed() const { return currentSpeed; }

  void TurnTowards(engine::SceneObject* other, bool verticalLook) override;
  void TurnBy(float angle, const engine::Vector3& axis) override;

 protected:
  void OnInit() override;
  void OnUpdate(float dt) override;

 private:
  void FindDirectionTarget();
  void FindRigidBody();
  void Turn(engine::Transform& own, const engine::Quaternion& rotation);

  engine::Vector3 directionVector{0.0f};
  engine::Ref<engine::Transform> directionTargetTransform;  // the entity's own transform unless a target was found
  float currentSpeed = 0.0f;
  engine::Ref<engine::RigidBody> rb;
  bool canUpdate = true;  // cleared for good by an invalid rigid-body set-up
};

}  // namespace GameFramework::EC
