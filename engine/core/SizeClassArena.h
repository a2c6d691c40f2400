#pragma once
// Blocks of a few sizes packed into 64 KiB chunks, one free list per size
// class, so that a freed block is reused by the next block of its class and a
// warm arena allocates nothing. Chunks are aligned to their size and their
// first granule names the arena's owner, so any block finds its owner by
// rounding its address down. Freed blocks are poisoned for AddressSanitizer,
// so a use after free is reported as with the global heap. Main thread only.

#include <cstddef>
#include <vector>

namespace engine {

class SizeClassArena {
 public:
  static constexpr std::size_t kGranule = alignof(std::max_align_t);
  static constexpr std::size_t kChunkBytes = 64 * 1024;

  // Classes up to `largestBlock` bytes; `owner` (non-owning) is what OwnerOf gives for its blocks.
  SizeClassArena(std::size_t largestBlock, void* owner);
  ~SizeClassArena();
  SizeClassArena(const SizeClassArena&) = delete;
  SizeClassArena& operator=(const SizeClassArena&) = delete;

  static std::size_t Rounded(std::size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

  // `blockSize` is a Rounded size of at most `largestBlock`; the first `usable` bytes are unpoisoned.
  void* Take(std::size_t blockSize, std::size_t usable);
  void Give(void* block, std::size_t blockSize);

  // A block in a chunk of its own whose owner is none, for when there is no arena to take from.
  static void* TakeAlone(std::size_t blockSize);
  static void GiveAlone(void* block);
  // The owner of the arena a block came from; none for a block taken alone.
  static void* OwnerOf(void* block);

  // Takes enough chunks now for `bytes` of blocks, beyond what is free, so
  // that the classes that need a chunk later draw from these. A class starting
  // a chunk uses a whole one, so each class in use may need one more.
  void Reserve(std::size_t bytes);

  // Chunks taken from the heap so far.
  std::size_t ChunkCount() const { return chunks_.size(); }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* freeList = nullptr;
    char* next = nullptr;  // unused rest of the current chunk
    char* end = nullptr;
  };

  void* owner_;
  std::vector<SizeClass> classes_;  // by block size in granules
  std::vector<void*> chunks_;
  std::vector<char*> spare_;  // reserved chunks no class has started yet
};

}  // namespace engine
