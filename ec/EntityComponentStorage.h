#pragma once
// Memory for entity components, packed by size class into large chunks. The
// per-tick walks then read neighbouring memory instead of objects scattered
// among scene objects, transforms and their lists. A freed block is reused
// by the next component of its size class; chunks are kept for the run.
// Main thread only, like everything that creates or destroys components.

#include <cstddef>

namespace GameFramework::EC {

class EntityComponentStorage {
 public:
  static void* Allocate(std::size_t size);
  // `size` is the one given to Allocate.
  static void Free(void* block, std::size_t size);
};

}  // namespace GameFramework::EC
