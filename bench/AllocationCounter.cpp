/*
 * Replaces the global operator new and delete, and hooks Bullet's allocator, so that both pass
 * through one Allocate and one Free. Allocate takes memory from the C heap and, on success, raises
 * two shared atomic counters; Free lowers the byte counter before giving the block back. The
 * throwing forms of new turn a null into std::bad_alloc, while the nothrow forms and Bullet's hook
 * hand the null on. AllocationCounter only reads and resets the counters.
 */
#include "bench/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace bench {
namespace {

// Constant-initialised, so the counters are ready even for allocations made while other globals
// are being constructed.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::int64_t> liveBytes{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  // malloc(0) may return null, which AllocateOrThrow would take for a failure.
  if (size == 0) size = 1;
  // aligned_alloc wants a size that is a multiple of the alignment.
  void* memory = alignment > alignof(std::max_align_t)
                     ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                     : std::malloc(size);
  if (memory) {
    // Failed requests are not counted. Relaxed order is enough, since no other data is published
    // through the counters.
    allocations.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
  }
  return memory;
}

void Free(void* memory) {
  if (!memory) return;
  // The size must be read while the block is still allocated, so this comes before the free.
  liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
  std::free(memory);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  if (void* memory = Allocate(size, alignment)) return memory;
  throw std::bad_alloc();
}

void* BulletAllocate(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }

// Bullet allocates through its own hook (malloc by default), not operator new.
struct BulletHook {
  // Runs during static initialisation, so the hook is in place before main starts.
  BulletHook() { btAlignedAllocSetCustom(BulletAllocate, Free); }
} bulletHook;

}  // namespace

std::uint64_t AllocationCounter::Count() { return allocations.load(std::memory_order_relaxed); }

std::int64_t AllocationCounter::LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }

// Two separate stores: an allocation on another thread between them can survive in one counter and
// not the other.
void AllocationCounter::Reset() {
  allocations.store(0, std::memory_order_relaxed);
  liveBytes.store(0, std::memory_order_relaxed);
}

}  // namespace bench

using bench::AllocateOrThrow;
using bench::Free;

void* operator new(std::size_t size) { return AllocateOrThrow(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
// Calls Allocate directly, because an exception leaving a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return bench::Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return bench::Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return bench::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return bench::Allocate(size, static_cast<std::size_t>(alignment));
}

// Every form of delete can share Free: std::free also accepts memory from aligned_alloc, and the
// size comes from the allocator rather than the caller.
void operator delete(void* memory) noexcept { Free(memory); }
void operator delete[](void* memory) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { Free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { Free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { Free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { Free(memory); }
