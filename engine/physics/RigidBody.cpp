/*
 * Holds a body's settings and motion requests, while the physics world owns the timing. Enabling
 * joins that world and disabling leaves it. Velocity calls reach Bullet directly while `body_`
 * exists and fall back to stored members otherwise; pose moves are only recorded here, to be
 * applied at the next step.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/BulletMath.h"
#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

AF_REGISTER_TYPE(RigidBody, Component, "Engine.RigidBody");
AF_REGISTER_FIELDS(RigidBody, Component);

// Defined here, where btRigidBody is complete, because `body_` is a unique_ptr to a type the
// header only declares.
RigidBody::RigidBody() = default;

// The copy starts with no Bullet body and `slot_` at -1, so destroying it before it is enabled
// skips RemoveBody.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass(other.mass),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      drag(other.drag),
      angularDrag(other.angularDrag),
      freezeRotation(other.freezeRotation) {}

RigidBody::~RigidBody() {
  // A world that ends releases its components without disabling them.
  if (slot_ >= 0) Owner().GetWorld().Physics().RemoveBody(*this);
}

Vector3 RigidBody::Velocity() const { return body_ ? FromBullet(body_->getLinearVelocity()) : velocity_; }

void RigidBody::SetVelocity(const Vector3& velocity) {
  if (!body_) {
    velocity_ = velocity;
    return;
  }
  body_->setLinearVelocity(ToBullet(velocity));
  // Bullet does not integrate a sleeping body, so without this the new velocity would have no
  // effect.
  body_->activate();
}

Vector3 RigidBody::AngularVelocity() const {
  return body_ ? FromBullet(body_->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vector3& velocity) {
  if (!body_) {
    angularVelocity_ = velocity;
    return;
  }
  body_->setAngularVelocity(ToBullet(velocity));
  body_->activate();
}

Vector3 RigidBody::Position() const { return GetTransform().Position(); }
Quaternion RigidBody::Rotation() const { return GetTransform().Rotation(); }

// A second call before the step replaces the first target and its reference pose.
void RigidBody::MovePosition(const Vector3& position) {
  pendingPosition_ = position;
  pendingFromPosition_ = GetTransform().Position();
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
  pendingRotation_ = Quat::Sanitized(rotation);
  pendingFromRotation_ = GetTransform().Rotation();
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
  // Tests the mode last given to Bullet, so a changed `isKinematic` counts only once the step has
  // applied it.
  if (!body_ || appliedKinematic_) return;
  const btVector3 value = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(value); break;
    // Bullet divides forces by mass: at mass 2, an acceleration of 3 becomes force 6 and yields 3
    // again.
    case ForceMode::Acceleration: body_->applyCentralForce(value * body_->getMass()); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(value); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + value); break;
    default:
      Debug::LogError("Unknown force mode " + std::to_string(static_cast<int>(mode)) + " given to " + ToString() + ".");
      // Leaves before activate, so an unknown mode does not wake the body.
      return;
  }
  body_->activate();
}

bool RigidBody::IsSleeping() const { return body_ && !body_->isActive(); }

void RigidBody::WakeUp() {
  // Forced, since Bullet's plain activate skips kinematic objects.
  if (body_) body_->activate(true);
}

void RigidBody::OnEnable() { Owner().GetWorld().Physics().AddBody(*this); }
void RigidBody::OnDisable() { Owner().GetWorld().Physics().RemoveBody(*this); }

void RigidBody::DeclareFields(FieldDeclaration<RigidBody>& fields) {
  // The minimum stays above zero because Bullet treats zero mass as static.
  fields.Add("mass", &RigidBody::mass).Range(1e-7, 1e9);
  fields.Add("isKinematic", &RigidBody::isKinematic);
  fields.Add("useGravity", &RigidBody::useGravity);
  fields.Add("drag", &RigidBody::drag).Range(0.0, 1e6);
  fields.Add("angularDrag", &RigidBody::angularDrag).Range(0.0, 1e6);
  fields.Add("freezeRotation", &RigidBody::freezeRotation);
}

}  // namespace engine
