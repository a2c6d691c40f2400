#include "engine/time/RoutineFramePool.h"

#include <cstdint>
#include <new>

namespace engine {

namespace {
// Before every frame: where it goes back to, since a frame is freed without its size.
struct alignas(alignof(std::max_align_t)) Header {
  RoutineFramePool* pool;  // null: the block is the global heap's
  std::size_t blockSize;
};

void* FrameOf(void* block, RoutineFramePool* pool, std::size_t blockSize) {
  auto* header = static_cast<Header*>(block);
  header->pool = pool;
  header->blockSize = blockSize;
  return header + 1;
}
}  // namespace

void* RoutineFramePool::AllocateUnpooled(std::size_t size) {
  return FrameOf(::operator new(sizeof(Header) + size), nullptr, 0);
}

void* RoutineFramePool::Allocate(std::size_t size) {
  const std::size_t blockSize = SizeClassArena::Rounded(sizeof(Header) + size);
  if (blockSize > kLargestPooled) return AllocateUnpooled(size);
  return FrameOf(arena_.Take(blockSize, blockSize), this, blockSize);
}

void RoutineFramePool::Reserve(std::size_t frames, std::size_t frameSize) {
  const std::size_t blockSize = SizeClassArena::Rounded(sizeof(Header) + frameSize);
  if (blockSize <= kLargestPooled) arena_.Reserve(frames * blockSize);
}

void RoutineFramePool::Free(void* frame) {
  if (!frame) return;
  Header* header = static_cast<Header*>(frame) - 1;
  if (header->pool) {
    // A use of a finished routine's frame is then reported, as with the global heap.
    header->pool->arena_.Give(header, header->blockSize);
  } else {
    ::operator delete(header);
  }
}

}  // namespace engine
