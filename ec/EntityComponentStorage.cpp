/*
 * Sends each allocation one of three ways: the global heap for large sizes, the current world's
 * arena, or a lone block when there is no world. Free retraces that choice from the size and the
 * block.
 */
#include "ec/EntityComponentStorage.h"

#include "engine/scene/World.h"

#include <new>

namespace GameFramework::EC {

using engine::SizeClassArena;

void* EntityComponentStorage::Allocate(std::size_t size) {
  const std::size_t blockSize = SizeClassArena::Rounded(size);
  if (blockSize > kLargestPacked) return ::operator new(size);
  if (engine::World* world = engine::World::CurrentOrNull()) {
    return world->State<EntityComponentStorage>().arena_.Take(blockSize, size);
  }
  return SizeClassArena::TakeAlone(blockSize);
}

void EntityComponentStorage::Free(void* block, std::size_t size) {
  if (!block) return;
  const std::size_t blockSize = SizeClassArena::Rounded(size);
  // Must use the same rounding and limit as Allocate, or a block would be returned to the wrong
  // allocator.
  if (blockSize > kLargestPacked) {
    ::operator delete(block);
    return;
  }
  // Back to the storage it came from, whichever world is current.
  if (auto* owner = static_cast<EntityComponentStorage*>(SizeClassArena::OwnerOf(block))) {
    owner->arena_.Give(block, blockSize);
  } else {
    SizeClassArena::GiveAlone(block);
  }
}

}  // namespace GameFramework::EC
