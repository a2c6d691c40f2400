/*
 * Tests the pool that holds coroutine frames, first directly through Allocate and Free, then
 * through routines started on a component in a world. ChunkCount shows whether the pool had to
 * take new memory, and Waiter records the address of a local in each frame, which repeats when a
 * frame is reused.
 */
#include "engine/time/RoutineFramePool.h"

#include "engine/scene/World.h"
#include "engine/time/Routine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

using namespace engine;

namespace {

class Waiter : public Component {
 public:
  std::set<const void*> frames;  // where the routines' frames lay
  int finished = 0;
  Routine Wait() {
    int local = 0;  // lives in the frame across the wait
    frames.insert(&local);
    co_await NextFrame();
    ++finished;
  }
  Routine Large() {
    // Four times the pooled limit and written again after the wait, so it has to stay in the frame
    // and makes that frame too large for the pool.
    std::array<std::uint8_t, 4 * RoutineFramePool::kLargestPooled> bytes{};
    co_await NextFrame();
    bytes.back() = 1;
    finished += bytes.back();
  }
};

TEST(RoutineFramePoolTest, BlocksAreReusedAlignedAndLargeOnesComeFromTheHeap) {
  RoutineFramePool pool;
  void* first = pool.Allocate(100);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(std::max_align_t), 0u);
  // Free is static and gets only the pointer, so a block itself must tell where it came from.
  RoutineFramePool::Free(first);
  EXPECT_EQ(pool.Allocate(100), first) << "a freed block of the size class comes back";
  void* large = pool.Allocate(RoutineFramePool::kLargestPooled);
  EXPECT_EQ(pool.ChunkCount(), 1u) << "a block too large for a class takes no chunk";
  RoutineFramePool::Free(large);
  RoutineFramePool::Free(first);
  RoutineFramePool::Free(RoutineFramePool::AllocateUnpooled(64));
}

TEST(RoutineFramePoolTest, WarmWorldStartsRoutinesWithoutNewMemory) {
  World world;
  Waiter& waiter = world.CreateObject("Waiter").AddComponent<Waiter>();
  for (int round = 0; round < 200; ++round) {
    waiter.StartRoutine(waiter.Wait());
    waiter.StartRoutine(waiter.Large());
    world.Step(1.0f / 60.0f);
  }
  // Two routines in each of 200 rounds, both finished by the Step of their own round.
  EXPECT_EQ(waiter.finished, 400);
  EXPECT_EQ(waiter.frames.size(), 1u) << "each start reuses the frame the last one freed";
  EXPECT_EQ(world.Routines().Frames().ChunkCount(), 1u);
}

TEST(RoutineFramePoolTest, ReservedRoomHoldsAPeakOfRoutinesWithoutNewChunks) {
  World world;
  Waiter& waiter = world.CreateObject("Waiter").AddComponent<Waiter>();
  constexpr int kPeak = 600;  // the frames of several chunks
  world.Routines().Reserve(kPeak, 1024);
  const std::size_t reserved = world.Routines().Frames().ChunkCount();
  EXPECT_GT(reserved, 1u);
  for (int i = 0; i < kPeak; ++i) waiter.StartRoutine(waiter.Wait());
  // All 600 are suspended at once here, so none could reuse another's frame.
  EXPECT_EQ(world.Routines().RunningCount(), static_cast<std::size_t>(kPeak));
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(waiter.finished, kPeak);
  EXPECT_EQ(world.Routines().Frames().ChunkCount(), reserved) << "the peak's frames came from the reserved chunks";
}

}  // namespace
