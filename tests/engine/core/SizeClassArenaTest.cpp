/*
 * Checks that the arena reuses a freed block within its size class only, and that a block can be
 * traced to the owner given to its arena, or to none if it was taken alone.
 */
#include "engine/core/SizeClassArena.h"

#include <gtest/gtest.h>

namespace {

using engine::SizeClassArena;

TEST(SizeClassArena, AFreedBlockIsTheNextOfItsClassAndOthersKeepTheirOwn) {
  int owner = 0;
  SizeClassArena arena(256, &owner);
  const std::size_t small = SizeClassArena::Rounded(24);
  const std::size_t large = SizeClassArena::Rounded(200);
  void* first = arena.Take(small, 24);
  void* other = arena.Take(large, 200);
  // Freed before the large request, so that a mix-up of classes would show as the same address.
  arena.Give(first, small);
  EXPECT_NE(arena.Take(large, 200), first) << "another class does not take the freed block";
  EXPECT_EQ(arena.Take(small, 24), first);
  EXPECT_EQ(SizeClassArena::OwnerOf(other), &owner);
  EXPECT_EQ(arena.ChunkCount(), 2u) << "a chunk for each class in use, none for the reuse";
}

TEST(SizeClassArena, ABlockTakenAloneHasNoOwner) {
  void* block = SizeClassArena::TakeAlone(SizeClassArena::Rounded(40));
  EXPECT_EQ(SizeClassArena::OwnerOf(block), nullptr);
  SizeClassArena::GiveAlone(block);
}

}  // namespace
