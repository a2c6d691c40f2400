/*
 * Fills and searches a list of inactive copies kept in the current world's state. CreateObjectPool
 * appends to the list, and GetObject scans it from the front, judging availability by each
 * object's active state alone.
 */
#include "pool/Pool.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"

namespace ObjectPool {

AF_REGISTER_TYPE(Pool, void, "ObjectPool.Pool");

void Pool::CreateObjectPool(const std::vector<PoolItem>& items) {
  engine::World* current = engine::World::CurrentOrNull();
  if (!current) {
    engine::Debug::LogError("CreateObjectPool: there is no world to make the copies in.");
    return;
  }
  engine::World& world = *current;
  auto& pooled = world.State<RunState>().pooledItems;
  // Copies that went with an unloaded level would otherwise pile up level after level.
  std::erase_if(pooled, [](const engine::Ref<engine::SceneObject>& entry) { return !entry; });
  for (const PoolItem& item : items) {
    const engine::SceneObject* source = item.templateObject.Get();
    if (!source) {
      // An empty item that asks for no copies is skipped without a message. A zero or negative
      // amount likewise makes none.
      if (item.amount > 0) engine::Debug::LogError("CreateObjectPool: a pool item has no template object; it is skipped.");
      continue;
    }
    for (std::int32_t i = 0; i < item.amount; ++i) {
      // Deactivated within the batch, so the copy wakes only once it is handed out.
      world.BeginActivationBatch();
      engine::SceneObject& copy = world.Instantiate(*source);
      copy.SetActive(false);
      world.EndActivationBatch();
      pooled.emplace_back(copy);
    }
  }
}

// Nothing is marked as taken: two calls with the same tag return the same copy unless it is
// activated in between.
engine::SceneObject* Pool::GetObject(std::string_view requestedObjectTag) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  for (const engine::Ref<engine::SceneObject>& entry : world->State<RunState>().pooledItems) {
    engine::SceneObject* object = entry.Get();
    if (!object || !object->IsLive()) continue;
    // The hierarchy state counts, so a copy under an inactive parent is also treated as free.
    if (!object->ActiveInHierarchy() && object->CompareTag(requestedObjectTag)) return object;
  }
  return nullptr;
}

}  // namespace ObjectPool
