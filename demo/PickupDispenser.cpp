/*
 * Start registers the template and the pool size, and HandOut then draws copies by the template's
 * tag, so Start has to run before the first HandOut.
 */
#include "demo/PickupDispenser.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "pool/Pool.h"

namespace demo {

AF_REGISTER_TYPE(PickupDispenser, engine::Component, "Demo.PickupDispenser");

void PickupDispenser::Start() { ObjectPool::Pool::CreateObjectPool({{pickupTemplate, poolSize}}); }

void PickupDispenser::HandOut(const engine::Vector3& position) {
  const engine::SceneObject* source = pickupTemplate.Get();
  // A missing template and an exhausted pool both leave this null and end in the same log line.
  engine::SceneObject* pickup = source ? ObjectPool::Pool::GetObject(source->Tag()) : nullptr;
  if (!pickup) {
    engine::Debug::Log(Owner().Name() + ": the pool has no free pickup left.");
    return;
  }
  pickup->GetTransform().SetPosition(position);
  // Activated only once it is in place, so it is not live at its previous spot; listeners then
  // receive it placed and active.
  pickup->SetActive(true);
  onHandedOut.Raise(*pickup);
}

}  // namespace demo
