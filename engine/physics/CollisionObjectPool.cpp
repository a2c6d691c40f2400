/*
 * Constructs Bullet objects in place inside fixed blocks, and destroys them by hand when they are
 * released. A block stays put until the pool ends, so object addresses hold. Blocks are raw bytes:
 * ending the pool runs no object's destructor.
 */
#include "engine/physics/CollisionObjectPool.h"

#include <btBulletCollisionCommon.h>

#include <new>

namespace engine {

namespace {
// Bullet wants its objects on 16-byte boundaries.
constexpr std::size_t kStride = (sizeof(btCollisionObject) + 15) / 16 * 16;
constexpr std::size_t kPlaces = 256;
}  // namespace

struct CollisionObjectPool::Block {
  alignas(16) std::byte storage[kStride * kPlaces];
};

CollisionObjectPool::CollisionObjectPool() = default;
CollisionObjectPool::~CollisionObjectPool() = default;

btCollisionObject* CollisionObjectPool::Acquire() {
  void* place = nullptr;
  if (!free_.empty()) {
    place = free_.back();
    free_.pop_back();
  } else {
    if (blocks_.empty() || usedInLast_ == kPlaces) {
      blocks_.push_back(std::make_unique<Block>());
      usedInLast_ = 0;
    }
    place = blocks_.back()->storage + kStride * usedInLast_++;
  }
  return new (place) btCollisionObject();
}

void CollisionObjectPool::Release(btCollisionObject* object) {
  object->~btCollisionObject();
  // The object is gone; its pointer now only marks a place for Acquire.
  free_.push_back(object);
}

}  // namespace engine
