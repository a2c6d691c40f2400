#pragma once
// Simulated motion for its scene object. A dynamic body is moved by Bullet and
// its pose is written back to the transform after each physics step; moving
// the transform teleports it. A kinematic body follows its transform and
// MovePosition/MoveRotation, and pushes dynamic bodies. A transform write
// after MovePosition (or MoveRotation) and before the step cancels that move:
// the teleport wins.
// Only a pair with a dynamic body raises collision calls: an object that must
// hear of walls and missiles (the player) gets a dynamic body without gravity,
// with freezeRotation, moved by SetVelocity or MovePosition in its fixed update.
// The body's shape is the first solid collider of its own object (the first
// collider when all are triggers; none: it still falls, but touches nothing).
// Further colliders of the object follow the body as static shapes: they
// report contacts but push nothing.

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <memory>
#include <optional>

class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// The stored values are those of level data.
enum class ForceMode {
  Force = 0,           // newtons: scaled by the step and the mass
  Impulse = 1,         // newton-seconds: scaled by the mass
  VelocityChange = 2,  // metres per second, added as is
  Acceleration = 5,    // metres per second squared: scaled by the step
};

class RigidBody final : public Component {
 public:
  static void DeclareFields(FieldDeclaration<RigidBody>& fields);
  float mass = 1.0f;  // kilograms; at least 1e-7
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;  // each step keeps (1 - drag * step) of the velocity
  float angularDrag = 0.05f;
  // Contacts and forces never turn the body; its rotation changes only by
  // MoveRotation or its transform (a player that must stay upright).
  bool freezeRotation = false;

  RigidBody();
  // Copies the settings, not the motion.
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second about each axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  // The object's world pose (as of the last step for a dynamic body).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Applied at the next physics step, then written to the transform.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  // Ignored on kinematic bodies and while the body is not in the physics world.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;

  std::unique_ptr<btRigidBody> body_;  // while in the physics world
  Collider* primary_ = nullptr;        // non-owning; the collider that gives the body its shape
  Vector3 velocity_{0.0f};             // kept while out of the physics world
  Vector3 angularVelocity_{0.0f};
  std::optional<Vector3> pendingPosition_;
  std::optional<Quaternion> pendingRotation_;
  // The transform's pose when the moves were asked for, to notice a teleport since.
  Vector3 pendingFromPosition_{0.0f};
  Quaternion pendingFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The settings as last given to Bullet.
  float appliedMass_ = 0.0f;
  float appliedDrag_ = -1.0f;
  float appliedAngularDrag_ = -1.0f;
  float appliedStep_ = 0.0f;
  bool appliedKinematic_ = false;
  bool appliedGravity_ = true;
  bool appliedFreezeRotation_ = false;
  bool movedThisStep_ = false;
  std::int32_t slot_ = -1;  // index in the physics world's body list; -1 while out of it
};

}  // namespace engine
