#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <btBulletCollisionCommon.h>

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
  // A world that ends releases its components without disabling them.
  if (registered_) Owner().GetWorld().Physics().RemoveCollider(*this, true);
}

Bounds Collider::WorldBounds() const { return Owner().GetWorld().Physics().BoundsOf(*this); }

void Collider::OnEnable() { Owner().GetWorld().Physics().AddCollider(*this); }
void Collider::OnDisable() { Owner().GetWorld().Physics().RemoveCollider(*this); }

}  // namespace engine
