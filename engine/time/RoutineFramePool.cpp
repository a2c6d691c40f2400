#include "engine/time/RoutineFramePool.h"

#include <sanitizer/asan_interface.h>

#include <new>

namespace engine {

namespace {
constexpr std::size_t kChunkBytes = 64 * 1024;

struct alignas(alignof(std::max_align_t)) Header {
  RoutineFramePool* pool;  // null: the block is the global heap's
  std::uint32_t sizeClass;
};

constexpr std::size_t Rounded(std::size_t size, std::size_t granule) { return (size + granule - 1) / granule * granule; }

void* FrameOf(void* block, RoutineFramePool* pool, std::uint32_t sizeClass) {
  auto* header = static_cast<Header*>(block);
  header->pool = pool;
  header->sizeClass = sizeClass;
  return header + 1;
}
}  // namespace

RoutineFramePool::~RoutineFramePool() {
  for (void* chunk : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkBytes);
    ::operator delete(chunk);
  }
}

void* RoutineFramePool::AllocateUnpooled(std::size_t size) {
  return FrameOf(::operator new(sizeof(Header) + size), nullptr, 0);
}

void* RoutineFramePool::Allocate(std::size_t size) {
  const std::size_t blockSize = Rounded(sizeof(Header) + size, kGranule);
  if (blockSize > kLargestPooled) return AllocateUnpooled(size);
  const auto index = static_cast<std::uint32_t>(blockSize / kGranule);
  SizeClass& sizeClass = classes_[index];
  void* block = nullptr;
  if (FreeBlock* free = sizeClass.freeList) {
    ASAN_UNPOISON_MEMORY_REGION(free, sizeof(FreeBlock));
    sizeClass.freeList = free->next;
    block = free;
  } else {
    if (sizeClass.next == sizeClass.end) {
      sizeClass.next = static_cast<char*>(::operator new(kChunkBytes));
      chunks_.push_back(sizeClass.next);
      sizeClass.end = sizeClass.next + kChunkBytes / blockSize * blockSize;
      ASAN_POISON_MEMORY_REGION(sizeClass.next, kChunkBytes);
    }
    block = sizeClass.next;
    sizeClass.next += blockSize;
  }
  ASAN_UNPOISON_MEMORY_REGION(block, blockSize);
  return FrameOf(block, this, index);
}

void RoutineFramePool::Free(void* frame) {
  if (!frame) return;
  Header* header = static_cast<Header*>(frame) - 1;
  if (header->pool) {
    header->pool->Release(header, header->sizeClass);
  } else {
    ::operator delete(header);
  }
}

void RoutineFramePool::Release(void* block, std::uint32_t sizeClass) {
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = classes_[sizeClass].freeList;
  classes_[sizeClass].freeList = freed;
  // A use of a finished routine's frame is reported, as with the global heap.
  ASAN_POISON_MEMORY_REGION(block, sizeClass * kGranule);
}

}  // namespace engine
