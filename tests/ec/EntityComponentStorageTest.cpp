/*
 * Takes component blocks from the storage and gives them back, checking alignment, overlap, reuse
 * and which world a block belongs to. Each Free gets the same size as its Allocate. The fixture's
 * world is current during its tests, while the plain TEST cases begin without one.
 */
#include "ec/EntityComponentStorage.h"

#include "engine/scene/CurrentWorldScope.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

using GameFramework::EC::EntityComponentStorage;

namespace {

// The storage belongs to the current world.
class EntityComponentStorageTest : public ::testing::Test {
 protected:
  // Constructing a world makes it current, so the calls in a test body draw on this one.
  engine::World world;
};

TEST_F(EntityComponentStorageTest, BlocksOfOneSizeAreAlignedDistinctAndWritable) {
  std::vector<void*> blocks;
  for (int i = 0; i < 2000; ++i) {  // more than one chunk
    void* block = EntityComponentStorage::Allocate(88);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    // Each block is filled with its own number modulo 256, so neighbours differ and a write across
    // a border would change the last byte, at index 87.
    std::memset(block, i & 0xff, 88);
    blocks.push_back(block);
  }
  EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[87], i & 0xff) << "no block overlaps another";
  }
  for (void* block : blocks) EntityComponentStorage::Free(block, 88);
}

// Reuse goes by rounded size: 196 and 200 bytes round to the same size, 40 does not. The request
// for 40 in between must leave the freed block alone.
TEST_F(EntityComponentStorageTest, FreedBlockGoesToTheNextComponentOfItsSizeOnly) {
  void* first = EntityComponentStorage::Allocate(200);
  EntityComponentStorage::Free(first, 200);
  void* otherSize = EntityComponentStorage::Allocate(40);
  EXPECT_NE(otherSize, first);
  void* sameSize = EntityComponentStorage::Allocate(196);  // same rounded size
  EXPECT_EQ(sameSize, first);
  EntityComponentStorage::Free(otherSize, 40);
  EntityComponentStorage::Free(sameSize, 196);

  void* large = EntityComponentStorage::Allocate(4096);
  std::memset(large, 0, 4096);
  EntityComponentStorage::Free(large, 4096);
}

TEST_F(EntityComponentStorageTest, BlockFreedUnderAnotherWorldGoesBackToItsOwn) {
  void* mine = EntityComponentStorage::Allocate(72);
  // The new world becomes current, so the Free below runs while the block's own world is not. The
  // optional lets the test end this world early, after which the first is current again.
  std::optional<engine::World> later(std::in_place);
  EntityComponentStorage::Free(mine, 72);
  void* theirs = EntityComponentStorage::Allocate(72);
  EXPECT_NE(theirs, mine) << "the later world has storage of its own";
  {
    const engine::CurrentWorldScope scope(world);
    void* again = EntityComponentStorage::Allocate(72);
    EXPECT_EQ(again, mine) << "reused by the world it came from";
    EntityComponentStorage::Free(again, 72);
  }
  // Given back while its world still exists, since the reset below ends that world.
  EntityComponentStorage::Free(theirs, 72);
  later.reset();
  EXPECT_EQ(engine::World::CurrentOrNull(), &world);
}

// Without the fixture there is no current world, and both blocks must still be distinct and
// writable.
TEST(EntityComponentStorageWithoutWorld, BlocksStillComeAndGo) {
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  void* a = EntityComponentStorage::Allocate(48);
  void* b = EntityComponentStorage::Allocate(48);
  EXPECT_NE(a, b);
  std::memset(a, 1, 48);
  std::memset(b, 2, 48);
  EXPECT_EQ(static_cast<unsigned char*>(a)[47], 1);
  EntityComponentStorage::Free(a, 48);
  EntityComponentStorage::Free(b, 48);
}

// g++ and clang tell of the address sanitizer in different ways.
#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZED
#endif
#endif

#if defined(ADDRESS_SANITIZED)
// The statement runs in a child process, which the sanitizer ends. The volatile pointer keeps the
// compiler from dropping the write to the freed block. The expected report is of poisoned memory,
// because the storage keeps the block for reuse instead of returning it to the heap.
TEST(EntityComponentStorageDeathTest, UseAfterFreeIsReported) {
  EXPECT_DEATH(
      {
        engine::World world;
        auto* block = static_cast<volatile char*>(EntityComponentStorage::Allocate(64));
        EntityComponentStorage::Free(const_cast<char*>(block), 64);
        block[8] = 1;
      },
      "use-after-poison");
}
#endif

}  // namespace
