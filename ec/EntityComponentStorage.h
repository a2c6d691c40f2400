#pragma once
// Memory for entity components, packed by size class into large chunks. The
// per-tick walks then read neighbouring memory instead of objects scattered
// among scene objects, transforms and their lists. A freed block is reused
// by the next component of its size class. Each world has its own storage
// (its chunks go with it); every chunk names its storage, so a block goes
// back where it came from whichever world is current. Main thread only, like
// everything that creates or destroys components.

#include <cstddef>
#include <vector>

namespace GameFramework::EC {

class EntityComponentStorage {
 public:
  EntityComponentStorage() = default;
  EntityComponentStorage(const EntityComponentStorage&) = delete;
  EntityComponentStorage& operator=(const EntityComponentStorage&) = delete;
  ~EntityComponentStorage();

  // From the current world's storage; without a world, a block of its own.
  static void* Allocate(std::size_t size);
  // `size` is the one given to Allocate.
  static void Free(void* block, std::size_t size);

 private:
  static constexpr std::size_t kGranule = alignof(std::max_align_t);
  static constexpr std::size_t kLargestPacked = 1024;  // larger components use the global heap

  // Free blocks form a list through their first bytes.
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* freeList = nullptr;
    char* next = nullptr;  // unused rest of the current chunk
    char* end = nullptr;
  };

  static std::size_t Rounded(std::size_t size);
  void* Take(std::size_t blockSize, std::size_t size);
  void Give(void* block, std::size_t blockSize);

  SizeClass classes_[kLargestPacked / kGranule + 1];
  std::vector<void*> chunks_;
};

}  // namespace GameFramework::EC
