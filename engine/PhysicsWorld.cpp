/*
 * Accepts steps, contact dispatch and moved objects without changing state.
 */
#include "engine/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchContacts() {}
void PhysicsWorld::MarkMoved(SceneObject&) {}

}  // namespace engine
