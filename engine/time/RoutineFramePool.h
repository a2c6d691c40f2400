#pragma once
// Memory for the coroutine frames of one world's routines, packed by size
// class into 64 KiB chunks. A freed frame is reused by the next routine of its
// size class, so starting a routine allocates nothing once the pool is warm.
// Every block begins with a header naming the pool it came from (none for
// frames too large for a class, or made while no world was current, which
// come from the global heap), so a frame always goes back where it came from.
// A routine must not outlive the world it was made in.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RoutineFramePool {
 public:
  RoutineFramePool() = default;
  ~RoutineFramePool();
  RoutineFramePool(const RoutineFramePool&) = delete;
  RoutineFramePool& operator=(const RoutineFramePool&) = delete;

  void* Allocate(std::size_t size);
  // A frame on the global heap, for when no world is current.
  static void* AllocateUnpooled(std::size_t size);
  // Takes any frame made by the two above.
  static void Free(void* frame);

  // Chunks taken from the heap so far.
  std::size_t ChunkCount() const { return chunks_.size(); }

  static constexpr std::size_t kLargestPooled = 2048;  // block size, header included

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* freeList = nullptr;
    char* next = nullptr;  // unused rest of the current chunk
    char* end = nullptr;
  };
  static constexpr std::size_t kGranule = alignof(std::max_align_t);

  void Release(void* block, std::uint32_t sizeClass);

  SizeClass classes_[kLargestPooled / kGranule + 1];
  std::vector<void*> chunks_;
};

}  // namespace engine
