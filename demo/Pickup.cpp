#include "demo/Pickup.h"

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"

namespace demo {

AF_REGISTER_TYPE(Pickup, engine::Component, "Demo.Pickup");

void Pickup::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  engine::Debug::Log("Player picked up " + Owner().Name() + ".");
  Owner().SetActive(false);
}

}  // namespace demo
