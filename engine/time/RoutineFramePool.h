#pragma once
// Memory for the coroutine frames of one world's routines, packed by size
// class into 64 KiB chunks. A freed frame is reused by the next routine of its
// size class, so starting a routine allocates nothing once the pool is warm.
// Every block begins with a header naming the pool it came from (none for
// frames too large for a class, or made while no world was current, which
// come from the global heap), so a frame always goes back where it came from.
// A routine must not outlive the world it was made in.

#include "engine/core/SizeClassArena.h"

#include <cstddef>

namespace engine {

class RoutineFramePool {
 public:
  RoutineFramePool() = default;

  void* Allocate(std::size_t size);
  // A frame on the global heap, for when no world is current.
  static void* AllocateUnpooled(std::size_t size);
  // Takes any frame made by the two above.
  static void Free(void* frame);

  // Room for `frames` more frames of up to `frameSize` bytes each (pooled sizes only).
  void Reserve(std::size_t frames, std::size_t frameSize);

  // Chunks taken from the heap so far.
  std::size_t ChunkCount() const { return arena_.ChunkCount(); }

  static constexpr std::size_t kLargestPooled = 2048;  // block size, header included

 private:
  SizeClassArena arena_{kLargestPooled, this};
};

}  // namespace engine
