/*
 * Takes one straight step per update towards wherever the target is now, then turns the entity to
 * face it. The target and own transform are looked up anew on each update, and if either is gone
 * the entity stays as it is.
 */
#include "movement/FollowMovementMode.h"

#include "engine/physics/RigidBody.h"
#include "engine/core/TypeRegistry.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(FollowMovementMode, MovementMode, "GameFramework.EC.FollowMovementMode");
AF_REGISTER_FIELDS(FollowMovementMode, MovementMode);

std::unique_ptr<MovementMode> FollowMovementMode::Clone() const { return std::make_unique<FollowMovementMode>(*this); }

void FollowMovementMode::OnUpdate(float dt) {
  const engine::Transform* goal = target.Get();
  engine::Transform* own = transform.Get();
  if (!goal || !own) return;
  const engine::Vector3 goalPosition = goal->Position();
  // Speed 4, modifier 1.5 and dt 0.02 give a step of 0.12 units.
  const float step = dt * movementSpeed * MovementSpeedModifier();
  engine::RigidBody* body = updateMode == UpdateMode::Fixed ? own->GetComponent<engine::RigidBody>() : nullptr;
  if (body) {
    const engine::Vector3 position = body->Position();
    // Returning here skips the turn as well, so a body within the stopping distance also keeps its
    // rotation.
    if (engine::Vec3::Distance(position, goalPosition) < kPhysicsStoppingDistance) return;
    body->MovePosition(position + engine::Vec3::Normalized(goalPosition - position) * step);
  } else {
    const engine::Vector3 position = own->Position();
    own->SetPosition(position + engine::Vec3::Normalized(goalPosition - position) * step);
  }
  MovementMode::TurnTowards(&goal->Owner(), false);
}

void FollowMovementMode::DeclareFields(engine::FieldDeclaration<FollowMovementMode>& fields) {
  fields.Add("target", &FollowMovementMode::target);
}

}  // namespace GameFramework::EC
