/*
 * Ties a collider's stay in physics to its component life: enabling adds it to its world's
 * physics, disabling or destruction takes it out. Its bounds are asked of the same physics world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <btBulletCollisionCommon.h>

namespace engine {

AF_REGISTER_TYPE(Collider, Component, "Engine.Collider");
AF_REGISTER_FIELDS(Collider, Component);

Collider::Collider() = default;

// The Bullet pointers and registered_ keep their defaults, so the copy shares no object and its
// destructor removes nothing until it has been added itself.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
  // A world that ends releases its components without disabling them.
  if (registered_) Owner().GetWorld().Physics().RemoveCollider(*this, true);
}

Bounds Collider::WorldBounds() const { return Owner().GetWorld().Physics().BoundsOf(*this); }

void Collider::OnEnable() { Owner().GetWorld().Physics().AddCollider(*this); }
void Collider::OnDisable() { Owner().GetWorld().Physics().RemoveCollider(*this); }

void Collider::DeclareFields(FieldDeclaration<Collider>& fields) {
  fields.Add("isTrigger", &Collider::isTrigger);
  fields.Add("center", &Collider::center);
}

}  // namespace engine
