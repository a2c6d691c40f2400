/*
 * Moves a missile forward each frame while bending its course towards a target, and deals damage
 * on the first contact with the player. Start schedules the destruction, Update flies, and
 * OnCollisionEnter ends the flight by clearing move. After a hit the missile stays where it
 * stopped until its lifetime runs out, unless a listener of the event removes it earlier.
 */
#include "game/RPGMissile.h"

#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/time/Time.h"
#include "utility/SceneObjectExtensions.h"

#include <cmath>

AF_REGISTER_TYPE(RPGMissile, engine::Component, "RPGMissile");
AF_REGISTER_FIELDS(RPGMissile, engine::Component);

void RPGMissile::Start() {
  // The negated comparison also catches NaN, which a plain test for zero or less would let
  // through; infinity needs the second test.
  if (!(lifetime > 0.0f) || !std::isfinite(lifetime)) {
    engine::Debug::LogWarning(ToString() + ": the lifetime must be a positive number of seconds; " +
                              std::to_string(static_cast<int>(kDefaultLifetime)) + " is used.");
    lifetime = kDefaultLifetime;
  }
  // Scheduled once, so a later change of lifetime does not move the moment of destruction.
  Owner().GetWorld().Destroy(Owner(), lifetime);
}

void RPGMissile::Update() {
  if (!move) return;
  const engine::SceneObject* homingTarget = target.Get();
  // This also covers a missile whose target was never set: it goes on its first moving frame.
  if (!homingTarget || !homingTarget->IsLive()) {
    Owner().GetWorld().Destroy(Owner());
    return;
  }
  Fly(*homingTarget, engine::Time::DeltaTime());
}

void RPGMissile::Fly(const engine::SceneObject& homingTarget, float dt) {
  engine::Transform& transform = GetTransform();
  // The step uses the heading from before this frame's turn, and the new direction is then
  // measured from the new position.
  const engine::Vector3 position = transform.Position() + transform.Forward() * movementSpeed * dt;
  const engine::Vector3 towardsTarget = homingTarget.GetTransform().Position() - position;
  engine::Quaternion rotation = transform.Rotation();
  // Right on the target there is no direction to look in.
  if (towardsTarget != engine::Vec3::Zero) {
    // At speed 1 and a 0.02 s frame the missile makes 2% of the remaining turn. The clamp keeps a
    // long frame from turning past the target.
    rotation = engine::Quat::Lerp(rotation, engine::Quat::LookRotation(towardsTarget, engine::Vec3::Up),
                                  engine::Clamp01(rotationSpeed * dt));
  }
  transform.SetPositionAndRotation(position, rotation);
}

void RPGMissile::OnCollisionEnter(const engine::Collision& collision) {
  engine::SceneObject& other = collision.collider->Owner();
  if (executed || !other.CompareTag("Player")) return;
  // Set before the damage and the event, so that a contact raised while they run cannot hurt the
  // player twice.
  executed = true;
  move = false;
  using GameFramework::Utility::SceneObjectExtensions;
  if (auto* life = SceneObjectExtensions::GetEntityComponent<GameFramework::EC::LifeComponent>(&other)) {
    life->TakeDamage(damageAmount);
  }
  onCollision.Invoke();
}

void RPGMissile::DeclareFields(engine::FieldDeclaration<RPGMissile>& fields) {
  fields.Add("movementSpeed", &RPGMissile::movementSpeed);
  fields.Add("rotationSpeed", &RPGMissile::rotationSpeed);
  fields.Add("damageAmount", &RPGMissile::damageAmount);
  fields.Add("move", &RPGMissile::move);
  fields.Add("lifetime", &RPGMissile::lifetime);
  fields.Add("onCollision", &RPGMissile::onCollision);
}
