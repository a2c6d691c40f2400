#pragma once
// The world's pool of pre-made inactive copies, handed out by tag. Handing
// back is implicit: a copy that its user deactivates is free again. Copies
// belong to the level they were made in and go with it; their entries then
// read as none and are skipped. The pool itself goes with its world.

#include "pool/PoolItem.h"

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string_view>
#include <vector>

namespace ObjectPool {

class Pool {
 public:
  Pool() = delete;

  // Makes `amount` inactive copies of each item's template, in list order, and
  // adds them to the pool (after the copies made before). Refused without a world.
  static void CreateObjectPool(const std::vector<PoolItem>& items);
  // The first pooled copy that is not active in the hierarchy and carries the
  // tag; none when there is none. It stays inactive: the caller activates it.
  static engine::SceneObject* GetObject(std::string_view requestedObjectTag);

 private:
  // The game state of a run, kept by its world.
  struct RunState {
    std::vector<engine::Ref<engine::SceneObject>> pooledItems;
  };
};

}  // namespace ObjectPool
