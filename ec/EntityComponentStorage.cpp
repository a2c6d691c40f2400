#include "ec/EntityComponentStorage.h"

#include "engine/scene/World.h"

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <new>

namespace GameFramework::EC {

namespace {
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::align_val_t kChunkAlignment{kChunkBytes};

// The first granule of every chunk, which is aligned to its size, so that a
// block finds it by rounding its address down. A block made without a world
// sits alone in a chunk of its own, whose owner is none.
struct ChunkHeader {
  EntityComponentStorage* owner;
};

ChunkHeader& HeaderOf(void* block) {
  return *reinterpret_cast<ChunkHeader*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkBytes - 1));
}

void* NewChunk(std::size_t bytes, EntityComponentStorage* owner) {
  void* chunk = ::operator new(bytes, kChunkAlignment);
  static_cast<ChunkHeader*>(chunk)->owner = owner;
  return chunk;
}
}  // namespace

EntityComponentStorage::~EntityComponentStorage() {
  for (void* chunk : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkBytes);
    ::operator delete(chunk, kChunkAlignment);
  }
}

std::size_t EntityComponentStorage::Rounded(std::size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

void* EntityComponentStorage::Allocate(std::size_t size) {
  const std::size_t blockSize = Rounded(size);
  if (blockSize > kLargestPacked) return ::operator new(size);
  if (engine::World* world = engine::World::CurrentOrNull()) {
    return world->State<EntityComponentStorage>().Take(blockSize, size);
  }
  return static_cast<char*>(NewChunk(kGranule + blockSize, nullptr)) + kGranule;
}

void EntityComponentStorage::Free(void* block, std::size_t size) {
  if (!block) return;
  const std::size_t blockSize = Rounded(size);
  if (blockSize > kLargestPacked) {
    ::operator delete(block);
    return;
  }
  ChunkHeader& header = HeaderOf(block);
  if (header.owner) {
    header.owner->Give(block, blockSize);
  } else {
    ::operator delete(&header, kChunkAlignment);
  }
}

void* EntityComponentStorage::Take(std::size_t blockSize, std::size_t size) {
  SizeClass& sizeClass = classes_[blockSize / kGranule];
  if (FreeBlock* block = sizeClass.freeList) {
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
    sizeClass.freeList = block->next;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
  }
  if (sizeClass.next == sizeClass.end) {
    char* chunk = static_cast<char*>(NewChunk(kChunkBytes, this));
    chunks_.push_back(chunk);
    sizeClass.next = chunk + kGranule;
    sizeClass.end = sizeClass.next + (kChunkBytes - kGranule) / blockSize * blockSize;
    ASAN_POISON_MEMORY_REGION(sizeClass.next, kChunkBytes - kGranule);
  }
  void* block = sizeClass.next;
  sizeClass.next += blockSize;
  ASAN_UNPOISON_MEMORY_REGION(block, size);
  return block;
}

void EntityComponentStorage::Give(void* block, std::size_t blockSize) {
  SizeClass& sizeClass = classes_[blockSize / kGranule];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = sizeClass.freeList;
  sizeClass.freeList = freed;
  // A use after destruction is reported as one, as with the global heap.
  ASAN_POISON_MEMORY_REGION(block, blockSize);
}

}  // namespace GameFramework::EC
