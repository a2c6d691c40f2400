/*
 * Writes five entries more than the debug log keeps, alternating plain entries and warnings, then
 * checks what is left at both ends, the count of drops and the count by text. Clearing must reset
 * entries and drop count together and leave the log usable.
 */
#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Debug;

TEST(DebugTest, LogKeepsABoundedRingOfRecentEntriesAndCountsTheDropped) {
  engine::World world;  // keeps the log
  const std::size_t written = Debug::kKeptEntries + 5;
  for (std::size_t i = 0; i < written; ++i) {
    if (i % 2 == 0) {
      Debug::Log("entry " + std::to_string(i));
    } else {
      Debug::LogWarning("entry " + std::to_string(i));
    }
  }
  ASSERT_EQ(Debug::Entries().size(), Debug::kKeptEntries);
  EXPECT_EQ(Debug::DroppedCount(), 5u);
  // Entries 0 to 4 were pushed out. Entry 5 has an odd number, so it was written as a warning.
  EXPECT_EQ(Debug::Entries().front().text, "entry 5") << "the oldest entries go first";
  EXPECT_EQ(Debug::Entries().front().level, engine::LogLevel::Warning);
  EXPECT_EQ(Debug::Entries().back().text, "entry " + std::to_string(written - 1));
  EXPECT_EQ(Debug::Count("entry 4"), 0);
  EXPECT_EQ(Debug::Count("entry 6"), 1);

  Debug::Clear();
  EXPECT_TRUE(Debug::Entries().empty());
  EXPECT_EQ(Debug::DroppedCount(), 0u);
  Debug::LogError("after");
  EXPECT_EQ(Debug::Entries().size(), 1u);
}

}  // namespace
