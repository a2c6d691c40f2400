#include "ec/EntityComponentStorage.h"

#include <sanitizer/asan_interface.h>

#include <new>
#include <vector>

namespace GameFramework::EC {

namespace {
constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargestPacked = 1024;  // larger components use the global heap
constexpr std::size_t kChunkBytes = 64 * 1024;

// Free blocks form a list through their first bytes.
struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* freeList = nullptr;
  char* next = nullptr;  // unused rest of the current chunk
  char* end = nullptr;
};

struct Storage {
  SizeClass classes[kLargestPacked / kGranule + 1];
  std::vector<void*> chunks;  // kept for the run, so the leak checker sees them held
};

// Never destroyed: components of a world that outlives static destruction may still be freed.
Storage& TheStorage() {
  static Storage* storage = new Storage();
  return *storage;
}

std::size_t Rounded(std::size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }
}  // namespace

void* EntityComponentStorage::Allocate(std::size_t size) {
  const std::size_t blockSize = Rounded(size);
  if (blockSize > kLargestPacked) return ::operator new(size);
  SizeClass& sizeClass = TheStorage().classes[blockSize / kGranule];
  if (FreeBlock* block = sizeClass.freeList) {
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
    sizeClass.freeList = block->next;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
  }
  if (sizeClass.next == sizeClass.end) {
    sizeClass.next = static_cast<char*>(::operator new(kChunkBytes));
    TheStorage().chunks.push_back(sizeClass.next);
    sizeClass.end = sizeClass.next + kChunkBytes / blockSize * blockSize;
    ASAN_POISON_MEMORY_REGION(sizeClass.next, kChunkBytes);
  }
  void* block = sizeClass.next;
  sizeClass.next += blockSize;
  ASAN_UNPOISON_MEMORY_REGION(block, size);
  return block;
}

void EntityComponentStorage::Free(void* block, std::size_t size) {
  if (!block) return;
  const std::size_t blockSize = Rounded(size);
  if (blockSize > kLargestPacked) {
    ::operator delete(block);
    return;
  }
  SizeClass& sizeClass = TheStorage().classes[blockSize / kGranule];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = sizeClass.freeList;
  sizeClass.freeList = freed;
  // A use after destruction is reported as one, as with the global heap.
  ASAN_POISON_MEMORY_REGION(block, blockSize);
}

}  // namespace GameFramework::EC
