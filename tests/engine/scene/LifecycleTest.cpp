/*
 * Drives a World frame by frame and compares the calls that CallRecorder components append to a
 * shared log with the exact sequence expected. Objects are created, activated, disabled or
 * destroyed between frames, or from an onUpdate callback inside one, and Step then runs the hooks
 * that are due. ElementsAre compares the whole log, so an extra, missing or reordered call fails
 * the test. The later tests read the Debug entries and the world's time as well, to check how
 * failures, nested frames and the time scale are handled.
 */
#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/CallRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using enginetest::CallLog;
using enginetest::CallRecorder;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  World world;
  CallLog log;
};

TEST_F(LifecycleTest, FrameOrderOfLifecycleCalls) {
  // Frame length and fixed step are both 0.01 s, so the single frame contains exactly one
  // FixedUpdate.
  Time::SetFixedDeltaTime(0.01f);
  SceneObject& object = world.CreateObject("A");
  object.AddComponent<CallRecorder>(&log, "A");
  world.Step(0.01f);
  EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));

  // Clearing here means the second expectation covers the destruction frame alone. Destroy queues
  // the object, and the next Step runs OnDisable and OnDestroy without another update in between.
  log.clear();
  world.Destroy(object);
  world.Step(0.01f);
  EXPECT_THAT(log, ElementsAre("A.OnDisable", "A.OnDestroy")) << "a queued object gets no more updates";
}

TEST_F(LifecycleTest, BatchDelaysCreationHooksUntilAllObjectsExist) {
  world.BeginActivationBatch();
  SceneObject& parent = world.CreateObject("P");
  parent.AddComponent<CallRecorder>(&log, "P");
  SceneObject& child = world.CreateObject("C", &parent.GetTransform());
  child.AddComponent<CallRecorder>(&log, "C");
  EXPECT_TRUE(log.empty());
  // Ending the batch runs the held-back hooks object by object, parent first: P gets both Awake
  // and OnEnable before C gets its Awake.
  world.EndActivationBatch();
  EXPECT_THAT(log, ElementsAre("P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"));
}

TEST_F(LifecycleTest, ActivationChangesCallEnableAndDisableButCreationOnce) {
  SceneObject& parent = world.CreateObject("P");
  SceneObject& child = world.CreateObject("C", &parent.GetTransform());
  // The child is switched off before the component is added, otherwise Awake and OnEnable would
  // already be in the log.
  child.SetActive(false);
  child.AddComponent<CallRecorder>(&log, "C", UpdatePhase::Frame);
  EXPECT_TRUE(log.empty()) << "no creation hook while inactive";

  child.SetActive(true);
  // The child's own flag stays true here, yet it is disabled through its parent. Switching the
  // parent back on gives a second OnEnable but no second Awake, and Start waits for the first
  // frame.
  parent.SetActive(false);
  parent.SetActive(true);
  world.Step(0.01f);
  EXPECT_THAT(log, ElementsAre("C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable", "C.Start", "C.Update"));

  log.clear();
  parent.SetActive(false);
  world.Step(0.01f);
  EXPECT_THAT(log, ElementsAre("C.OnDisable")) << "an inactive object is not updated";
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  world.BeginActivationBatch();
  auto& recorder = world.CreateObject("A").AddComponent<CallRecorder>(&log, "A", UpdatePhase::Frame);
  // Disabling has to happen inside the batch, before the creation hooks run. Awake then still
  // comes at the end of the batch, while OnEnable and Start wait until the component is enabled.
  recorder.SetEnabled(false);
  world.EndActivationBatch();
  world.Step(0.01f);
  EXPECT_THAT(log, ElementsAre("A.Awake"));

  recorder.SetEnabled(true);
  world.Step(0.01f);
  EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  auto& spawner = world.CreateObject("S").AddComponent<CallRecorder>(&log, "S", UpdatePhase::Frame);
  spawner.onUpdate = [&] {
    spawner.onUpdate = nullptr;
    world.CreateObject("N").AddComponent<CallRecorder>(&log, "N", UpdatePhase::Frame);
  };
  // N is created during the first frame's updates and gets Awake and OnEnable at once, but its
  // Start and first Update come in the second frame. N.Start precedes S.Update there because
  // pending starts run before the updates.
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_THAT(log, ElementsAre("S.Awake", "S.OnEnable", "S.Start", "S.Update", "N.Awake", "N.OnEnable", "N.Start",
                               "S.Update", "N.Update"));
}

TEST_F(LifecycleTest, FailureInOneUpdateIsLoggedAndTheNextComponentStillUpdates) {
  auto& first = world.CreateObject("A").AddComponent<CallRecorder>(&log, "A", UpdatePhase::Frame);
  world.CreateObject("B").AddComponent<CallRecorder>(&log, "B", UpdatePhase::Frame);
  first.onUpdate = [] { throw std::runtime_error("boom in A"); };
  world.Step(0.01f);
  EXPECT_THAT(log, ::testing::Contains("B.Update"));
  // ASSERT stops the test here if nothing was logged, since calling back() on an empty list is
  // undefined.
  ASSERT_FALSE(Debug::Entries().empty());
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
  EXPECT_EQ(Debug::Entries().back().text, "boom in A");
}

TEST_F(LifecycleTest, FrameRequestedFromWithinAFrameIsRefused) {
  Debug::Clear();
  auto& recorder = world.CreateObject("A").AddComponent<CallRecorder>(&log, "A", UpdatePhase::Frame);
  recorder.onUpdate = [this] { world.Step(1.0f); };
  world.Step(0.01f);
  // Had the nested Step(1.0f) run, the count would be 2 and the time about 1.01 s instead of 0.01
  // s.
  EXPECT_EQ(world.GetTime().frameCount, 1u);
  EXPECT_FLOAT_EQ(static_cast<float>(world.GetTime().time), 0.01f);
  EXPECT_EQ(Debug::Count("World::Step was called during a frame; the call is ignored."), 1);
  recorder.onUpdate = nullptr;
  world.Step(0.01f);
  EXPECT_EQ(world.GetTime().frameCount, 2u) << "the next frame runs as usual";
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  world.CreateObject("A").AddComponent<CallRecorder>(&log, "A", UpdatePhase::Fixed);
  const auto fixedCount = [&] { return std::count(log.begin(), log.end(), "A.FixedUpdate"); };
  // 60 frames of 1/60 s make 1 s, and 1 / 0.02 gives 50 fixed steps.
  world.Run(60, 1.0f / 60.0f);
  EXPECT_EQ(fixedCount(), 50) << "one second at the default 0.02 s step";

  Time::SetTimeScale(0.0f);
  world.Run(60, 1.0f / 60.0f);
  EXPECT_EQ(fixedCount(), 50) << "no physics steps while the time scale is 0";
  // Scaled time stands still while unscaled time goes on, so a zero delta does not mean that no
  // frame ran.
  EXPECT_EQ(world.GetTime().deltaTime, 0.0f);
  EXPECT_GT(world.GetTime().unscaledDeltaTime, 0.0f);
}

}  // namespace
