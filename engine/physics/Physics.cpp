/*
 * Passes gameplay calls on to the physics of the world that is current when they are made, and
 * keeps no state itself. The layer getter reads that world's layer matrix; the setter goes through
 * the world, which also refilters.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
PhysicsWorld& Current() { return World::Current().Physics(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, QueryTriggers triggers) {
  return Current().Raycast(ray, maxDistance, hit, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Current().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Current().Layers().Ignored(a, b); }
Vector3 Physics::Gravity() { return Current().Gravity(); }
void Physics::SetGravity(const Vector3& gravity) { Current().SetGravity(gravity); }

}  // namespace engine
