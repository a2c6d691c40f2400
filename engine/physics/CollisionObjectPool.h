#pragma once
// Storage for the Bullet objects of colliders, in blocks filled in the order
// the objects are made. Objects made together (a level's movers, say) are then
// synced together through memory that the cache streams, instead of through
// one heap allocation each.

#include <cstddef>
#include <memory>
#include <vector>

class btCollisionObject;

namespace engine {

class CollisionObjectPool {
 public:
  CollisionObjectPool();
  ~CollisionObjectPool();
  CollisionObjectPool(const CollisionObjectPool&) = delete;
  CollisionObjectPool& operator=(const CollisionObjectPool&) = delete;

  // A new object; reuses the most recently released place first.
  btCollisionObject* Acquire();
  // Destroys an object made by Acquire.
  void Release(btCollisionObject* object);

 private:
  struct Block;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<btCollisionObject*> free_;
  std::size_t usedInLast_ = 0;  // places taken in the newest block
};

}  // namespace engine
