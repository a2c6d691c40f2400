/*
 * Checks how a table and its list of free indices work together: acquiring takes a released index
 * first and grows the table only when there is none. Misuse of the release has to abort with a
 * message.
 */
#include "engine/core/FreeList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

TEST(FreeListTest, ReleasedIndicesAreReusedBeforeTheTableGrows) {
  std::vector<int> table(1);  // index 0 is none
  std::vector<std::uint32_t> free;
  const std::uint32_t a = AcquireIndex(table, free);
  const std::uint32_t b = AcquireIndex(table, free);
  ReleaseIndex(table, free, a);
  ReleaseIndex(table, free, b);
  // a is 1 and b is 2, so they come back as 2, then 1. The third call finds no free index and
  // grows the table from three elements to four.
  EXPECT_EQ(AcquireIndex(table, free), b) << "the last released first";
  EXPECT_EQ(AcquireIndex(table, free), a);
  EXPECT_EQ(AcquireIndex(table, free), 3u);
  EXPECT_EQ(table.size(), 4u);
}

// The engine's invariants abort the test build; a broken free list shows it.
TEST(FreeListDeathTest, BrokenFreeListAbortsWithItsMessage) {
#ifndef ENGINE_ASSERTIONS
  GTEST_SKIP() << "engine assertions are off in this build";
#endif
  // Runs each death statement in a newly started process instead of a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<int> table(3);
  std::vector<std::uint32_t> free;
  ReleaseIndex(table, free, 1);
  EXPECT_DEATH(ReleaseIndex(table, free, 1), "FreeList.h:[0-9]+: engine assertion failed: index released twice");
  // With three elements only 1 and 2 can be released: 3 is past the end and 0 stands for none.
  EXPECT_DEATH(ReleaseIndex(table, free, 3), "released index is outside its table");
  EXPECT_DEATH(ReleaseIndex(table, free, 0), "released index is outside its table");
}

}  // namespace
