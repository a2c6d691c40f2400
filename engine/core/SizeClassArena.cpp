/*
 * Serves a block from the free list of its size class, else from the unused rest of the class's
 * current chunk, else from a reserved or new chunk. A freed block keeps its class, and chunks go
 * back to the heap only in the destructor, so the arena must outlive its blocks. The owner written
 * at the start of a chunk leads from a bare block pointer back to the arena.
 */
#include "engine/core/SizeClassArena.h"

#include "engine/core/Assert.h"

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <new>

namespace engine {

namespace {
constexpr std::align_val_t kChunkAlignment{SizeClassArena::kChunkBytes};

struct ChunkHeader {
  void* owner;
};

// Clears the low 16 bits of the address: a block at 0x52340 has its header at 0x50000. This holds
// only for addresses within the first 64 KiB of a chunk.
ChunkHeader& HeaderOf(void* block) {
  return *reinterpret_cast<ChunkHeader*>(reinterpret_cast<std::uintptr_t>(block) &
                                         ~(SizeClassArena::kChunkBytes - 1));
}

char* NewChunk(std::size_t bytes, void* owner) {
  void* chunk = ::operator new(bytes, kChunkAlignment);
  static_cast<ChunkHeader*>(chunk)->owner = owner;
  return static_cast<char*>(chunk);
}
}  // namespace

SizeClassArena::SizeClassArena(std::size_t largestBlock, void* owner)
    : owner_(owner), classes_(Rounded(largestBlock) / kGranule + 1) {}

SizeClassArena::~SizeClassArena() {
  for (void* chunk : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkBytes);
    ::operator delete(chunk, kChunkAlignment);
  }
}

void* SizeClassArena::Take(std::size_t blockSize, std::size_t usable) {
  ENGINE_ASSERT(blockSize % kGranule == 0 && blockSize / kGranule < classes_.size(), "block size outside the arena");
  SizeClass& sizeClass = classes_[blockSize / kGranule];
  if (FreeBlock* block = sizeClass.freeList) {
    // The link lies inside the poisoned block, so its bytes are opened before it is read.
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
    sizeClass.freeList = block->next;
    ASAN_UNPOISON_MEMORY_REGION(block, usable);
    return block;
  }
  if (sizeClass.next == sizeClass.end) {
    char* chunk = spare_.empty() ? NewChunk(kChunkBytes, owner_) : spare_.back();
    if (spare_.empty()) {
      chunks_.push_back(chunk);
    } else {
      spare_.pop_back();
    }
    sizeClass.next = chunk + kGranule;
    // The end lies a whole number of blocks after the start, so the equality test above meets it
    // exactly. With 16-byte granules and 64-byte blocks, 65520 bytes hold 1023 blocks and 48 bytes
    // stay unused.
    sizeClass.end = sizeClass.next + (kChunkBytes - kGranule) / blockSize * blockSize;
    ASAN_POISON_MEMORY_REGION(sizeClass.next, kChunkBytes - kGranule);
  }
  void* block = sizeClass.next;
  sizeClass.next += blockSize;
  ASAN_UNPOISON_MEMORY_REGION(block, usable);
  return block;
}

void SizeClassArena::Reserve(std::size_t bytes) {
  constexpr std::size_t kUsable = kChunkBytes - kGranule;
  const std::size_t wanted = (bytes + kUsable - 1) / kUsable;
  if (spare_.size() >= wanted) return;
  chunks_.reserve(chunks_.size() + wanted - spare_.size());
  spare_.reserve(wanted);
  while (spare_.size() < wanted) {
    char* chunk = NewChunk(kChunkBytes, owner_);
    ASAN_POISON_MEMORY_REGION(chunk + kGranule, kUsable);
    chunks_.push_back(chunk);
    spare_.push_back(chunk);
  }
}

void SizeClassArena::Give(void* block, std::size_t blockSize) {
  ENGINE_ASSERT(OwnerOf(block) == owner_, "block given back to another arena");
  // The size must be the one given to Take, as it alone picks the list. Poisoning comes last
  // because the link is written into the block.
  SizeClass& sizeClass = classes_[blockSize / kGranule];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = sizeClass.freeList;
  sizeClass.freeList = freed;
  ASAN_POISON_MEMORY_REGION(block, blockSize);
}

void* SizeClassArena::TakeAlone(std::size_t blockSize) { return NewChunk(kGranule + blockSize, nullptr) + kGranule; }

void SizeClassArena::GiveAlone(void* block) { ::operator delete(&HeaderOf(block), kChunkAlignment); }

void* SizeClassArena::OwnerOf(void* block) { return HeaderOf(block).owner; }

}  // namespace engine
