/*
 * Tests when a routine resumes and what ends it. Runner's Wait repeats one kind of wait and counts
 * each resumption in steps, so a test runs a known number of frames and compares the count. The
 * parameterised suite covers the kinds of wait at time scale 1 and then 0; the other tests end
 * routines by destruction, deactivation, stopping or an exception.
 */
#include "engine/time/Routine.h"

#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Runner : public Component {
 public:
  int steps = 0;
  // Loops until something outside ends it, except for None, which returns at once without counting
  // a step.
  Routine Wait(WaitKind kind, float seconds) {
    for (;;) {
      switch (kind) {
        case WaitKind::ScaledSeconds: co_await Seconds(seconds); break;
        case WaitKind::RealSeconds: co_await RealSeconds(seconds); break;
        case WaitKind::NextFrame: co_await NextFrame(); break;
        case WaitKind::NextFixedStep: co_await NextFixedStep(); break;
        case WaitKind::None: co_return;
      }
      ++steps;
    }
  }
  Routine Throw() {
    co_await NextFrame();
    // Thrown after a wait, so the exception surfaces while the world runs a frame and not inside
    // StartRoutine.
    throw std::runtime_error("routine failed");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Must stay above runner, whose initialiser creates an object in this world.
  World world;
  Runner& runner = world.CreateObject("Runner").AddComponent<Runner>();
};

struct WaitCase {
  const char* name;
  WaitKind kind;
  float seconds;
  int framesAtScale1;  // frames of 1/60 s run with time scale 1
  int expectedSteps;
  int expectedStepsAfterFreeze;  // further steps over 60 frames at time scale 0
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesAtItsTimeAndFreezesOnlyOnGameTime) {
  const WaitCase c = GetParam();
  runner.StartRoutine(runner.Wait(c.kind, c.seconds));
  EXPECT_EQ(runner.steps, 0) << "a routine runs at once up to its first wait";
  world.Run(c.framesAtScale1, kFrame);
  EXPECT_EQ(runner.steps, c.expectedSteps);
  Time::SetTimeScale(0.0f);
  // Only the difference counts from here on, since the steps made at scale 1 stay in the total.
  const int before = runner.steps;
  world.Run(60, kFrame);
  EXPECT_EQ(runner.steps - before, c.expectedStepsAfterFreeze);
}

// Sixty frames are one second, so half-second waits resume twice and fixed steps, 0.02 s apart, 50
// times. At scale 0 real seconds still give 2, scaled ones none. A wait of zero seconds acts like
// NextFrame and resumes on each of the 60 frozen frames.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"NextFrame", WaitKind::NextFrame, 0.0f, 10, 10, 60},
                                           WaitCase{"HalfSecond", WaitKind::ScaledSeconds, 0.5f, 60, 2, 0},
                                           WaitCase{"ZeroSeconds", WaitKind::ScaledSeconds, 0.0f, 5, 5, 60},
                                           WaitCase{"HalfRealSecond", WaitKind::RealSeconds, 0.5f, 60, 2, 2},
                                           WaitCase{"NextFixedStep", WaitKind::NextFixedStep, 0.0f, 60, 50, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, EndsWhenItsComponentIsDestroyed) {
  const RoutineHandle handle = runner.StartRoutine(runner.Wait(WaitKind::NextFrame, 0.0f));
  world.Step(kFrame);
  world.Destroy(runner);
  world.Step(kFrame);
  EXPECT_FALSE(world.Routines().IsRunning(handle));
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivated) {
  const RoutineHandle handle = runner.StartRoutine(runner.Wait(WaitKind::NextFrame, 0.0f));
  runner.Owner().SetActive(false);
  // Checked with no step in between: SetActive itself ends the routine.
  EXPECT_FALSE(world.Routines().IsRunning(handle));
  runner.Owner().SetActive(true);
  world.Run(3, kFrame);
  EXPECT_EQ(runner.steps, 0) << "reactivation does not bring a routine back";
}

TEST_F(RoutineTest, KeepsRunningWhileOnlyTheComponentIsDisabled) {
  runner.StartRoutine(runner.Wait(WaitKind::NextFrame, 0.0f));
  // Unlike deactivating the object, this leaves the routine resuming on each of the three frames.
  runner.SetEnabled(false);
  world.Run(3, kFrame);
  EXPECT_EQ(runner.steps, 3);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  const RoutineHandle first = runner.StartRoutine(runner.Wait(WaitKind::NextFrame, 0.0f));
  runner.StartRoutine(runner.Wait(WaitKind::NextFrame, 0.0f));
  runner.StopRoutine(first);
  world.Run(2, kFrame);
  // Both routines would add to the same counter, so two frames give 2 with one stopped and would
  // give 4 with both running.
  EXPECT_EQ(runner.steps, 2);
  runner.StopAllRoutines();
  world.Run(2, kFrame);
  EXPECT_EQ(runner.steps, 2);
}

TEST_F(RoutineTest, FailureEndsTheRoutineAndIsLoggedAsError) {
  runner.StartRoutine(runner.Throw());
  world.Run(2, kFrame);
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
  EXPECT_EQ(Debug::Entries().back().text, "routine failed");
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
  runner.Owner().SetActive(false);
  // The refusal shows as a handle that converts to false, not as an exception.
  EXPECT_FALSE(runner.StartRoutine(runner.Wait(WaitKind::NextFrame, 0.0f)));
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
}

}  // namespace
