#pragma once
// Counts the heap allocations of the whole program. The global operator new
// and Bullet's allocator both report here, so that a benchmark can check that
// a frame allocates nothing and measure the memory a scene holds.

#include <cstdint>

namespace bench {

class AllocationCounter {
 public:
  // Allocations since the last reset.
  static std::uint64_t Count();
  // Bytes allocated minus bytes freed since the last reset (negative when more
  // was freed); sizes are the allocator's usable sizes, so padding counts.
  static std::int64_t LiveBytes();
  static void Reset();
};

}  // namespace bench
