#pragma once
// Memory for entity components, packed by size class into large chunks. The
// per-tick walks then read neighbouring memory instead of objects scattered
// among scene objects, transforms and their lists. A freed block is reused
// by the next component of its size class. Each world has its own storage
// (its chunks go with it); every chunk names its storage, so a block goes
// back where it came from whichever world is current. Main thread only, like
// everything that creates or destroys components.

#include "engine/core/SizeClassArena.h"

#include <cstddef>

namespace GameFramework::EC {

class EntityComponentStorage {
 public:
  EntityComponentStorage() = default;

  // From the current world's storage; without a world, a block of its own.
  static void* Allocate(std::size_t size);
  // `size` is the one given to Allocate.
  static void Free(void* block, std::size_t size);

 private:
  static constexpr std::size_t kLargestPacked = 1024;  // larger components use the global heap

  engine::SizeClassArena arena_{kLargestPacked, this};
};

}  // namespace GameFramework::EC
