/*
 * Reacts to colliders entering the pickup's trigger: one whose owner is tagged "Player" gets the
 * pickup logged and deactivated, others are ignored.
 */
#include "demo/Pickup.h"

#include "engine/physics/Collider.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"

namespace demo {

AF_REGISTER_TYPE(Pickup, engine::Component, "Demo.Pickup");

void Pickup::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  engine::Debug::Log("Player picked up " + Owner().Name() + ".");
  Owner().SetActive(false);
}

}  // namespace demo
