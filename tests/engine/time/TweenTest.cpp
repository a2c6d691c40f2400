/*
 * Tests tweens that move or turn a Transform over game time. Glide starts a position tween from
 * where the target stands and records its callbacks in progress and completed. The tests then run
 * frames of 0.1 s and compare the target with the linear value for the time passed. A running
 * tween is addressed by its handle or by its key, and one started under a key in use takes the
 * place of the earlier one.
 */
#include "engine/time/TweenSystem.h"

#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::Clear(); }

  // The label is captured by value because completion comes long after this call has returned.
  // Duration is passed on unchecked, so a refused one comes back as a handle that converts to
  // false.
  TweenHandle Glide(std::string_view key, Vector3 to, float duration, std::string label = "") {
    PositionTweenDef def;
    def.from = target.Position();
    def.to = to;
    def.duration = duration;
    def.onProgress = [this](const Vector3& value) { progress.push_back(value); };
    def.onComplete = [this, label] { completed.push_back(label); };
    return world.Tweens().StartPosition(key, target, def);
  }

  World world;
  Transform& target = world.CreateObject("Target").GetTransform();
  std::vector<Vector3> progress;
  std::vector<std::string> completed;
};

TEST_F(TweenTest, GlidesLinearlyOnGameTimeAndCompletesOnce) {
  const TweenHandle handle = Glide("k", {10, 0, 0}, 1.0f, "done");
  // Four frames are 0.4 s of a 1 s tween, which puts x at 0.4 * 10 = 4, with one progress call for
  // each frame.
  world.Run(4, kFrame);
  EXPECT_NEAR(target.Position().x, 4.0f, 1e-4f);
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_EQ(progress.back(), target.Position()) << "progress sees the value written";

  Time::SetTimeScale(0.0f);
  world.Run(20, kFrame);
  EXPECT_NEAR(target.Position().x, 4.0f, 1e-4f) << "a paused game freezes the tween";

  Time::SetTimeScale(1.0f);
  // Six frames would finish the tween. The other four show that it neither overshoots nor
  // completes a second time.
  world.Run(10, kFrame);
  EXPECT_EQ(target.Position(), Vector3(10, 0, 0));
  EXPECT_EQ(completed, std::vector<std::string>{"done"});
  EXPECT_FALSE(world.Tweens().IsRunning(handle));
  EXPECT_EQ(world.Tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, RotationTurnsAtConstantRate) {
  RotationTweenDef def;
  def.from = Quat::Identity;
  def.to = Quat::Euler(0, 90, 0);
  def.duration = 1.0f;
  world.Tweens().StartRotation("turn", target, def);
  world.Run(5, kFrame);
  // Compared by the angle between the rotations, since two quaternions with opposite signs stand
  // for the same rotation.
  EXPECT_NEAR(Quat::Angle(target.Rotation(), Quat::Euler(0, 45, 0)), 0.0f, 0.05f);
  world.Run(5, kFrame);
  EXPECT_NEAR(Quat::Angle(target.Rotation(), def.to), 0.0f, 0.05f);
}

struct InterruptCase {
  const char* name;
  // A plain function pointer is enough because the cases capture nothing; each gets the world and
  // handle as arguments.
  void (*interrupt)(World&, TweenHandle);
};

class TweenInterruptTest : public TweenTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(TweenInterruptTest, LeavesTheValueWhereItIsWithoutCompletion) {
  const TweenHandle handle = Glide("k", {10, 0, 0}, 1.0f, "first");
  world.Run(3, kFrame);
  GetParam().interrupt(world, handle);
  // Read after the interruption, so a stop that jumped to the start or the end would fail the next
  // check.
  const Vector3 stoppedAt = target.Position();
  EXPECT_NEAR(stoppedAt.x, 3.0f, 1e-4f);
  world.Run(20, kFrame);
  EXPECT_EQ(target.Position(), stoppedAt);
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(world.Tweens().IsRunning(handle));
}

INSTANTIATE_TEST_SUITE_P(Interrupts, TweenInterruptTest,
                         ::testing::Values(InterruptCase{"StopByHandle", [](World& w, TweenHandle h) { w.Tweens().Stop(h); }},
                                           InterruptCase{"StopByKey", [](World& w, TweenHandle) { w.Tweens().Stop("k"); }},
                                           InterruptCase{"UnknownKeyIsIgnored",
                                                         [](World& w, TweenHandle h) {
                                                           // Stopping an unknown key must do nothing. The stop
                                                           // by handle follows because the shared test body
                                                           // expects an ended tween.
                                                           w.Tweens().Stop("other");
                                                           w.Tweens().Stop(h);
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NewTweenUnderAKeyReplacesTheRunningOne) {
  const TweenHandle first = Glide("k", {10, 0, 0}, 1.0f, "first");
  world.Run(5, kFrame);
  // Starts from (5, 0, 0), where the first tween stands after half its time, and so moves along z
  // alone.
  const TweenHandle second = Glide("k", {5, 0, 10}, 1.0f, "second");
  // The unkeyed tween on the same target leaves the second one running. It is stopped before the
  // next frame, as otherwise both would write the position.
  const TweenHandle other = Glide("", {5, 0, 10}, 100.0f, "unkeyed");
  world.Tweens().Stop(other);
  EXPECT_FALSE(world.Tweens().IsRunning(first));
  EXPECT_TRUE(world.Tweens().IsRunning(second));
  world.Run(10, kFrame);
  EXPECT_EQ(target.Position(), Vector3(5, 0, 10));
  EXPECT_EQ(completed, std::vector<std::string>{"second"});
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  const TweenHandle handle = Glide("k", {10, 0, 0}, 1.0f, "done");
  world.Run(2, kFrame);
  world.Destroy(target.Owner());
  world.Run(20, kFrame);
  EXPECT_FALSE(world.Tweens().IsRunning(handle));
  EXPECT_TRUE(completed.empty());
  // Still the two calls made before the destruction: no progress is reported for a target that has
  // gone.
  EXPECT_EQ(progress.size(), 2u);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenUnderTheSameKey) {
  std::vector<Vector3> stops{{1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  std::size_t next = 0;
  // Held in a named std::function so that the completion callback can call it again. The callbacks
  // refer to these locals, so the world must run while they are in scope.
  std::function<void()> playNext = [&] {
    if (next == stops.size()) return;
    PositionTweenDef def;
    def.from = target.Position();
    def.to = stops[next++];
    def.duration = 0.5f;
    def.onComplete = [&] {
      completed.push_back(ToString(target.Position()));
      playNext();
    };
    world.Tweens().StartPosition("chain", target, def);
  };
  playNext();
  // Three legs of 0.5 s take five frames each, exactly 15. A leg that lost a frame on its start
  // would leave the last one unfinished.
  world.Run(15, kFrame);
  EXPECT_EQ(completed, (std::vector<std::string>{"(1.00, 0.00, 0.00)", "(1.00, 0.00, 1.00)", "(0.00, 0.00, 1.00)"}));
  EXPECT_EQ(world.Tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, StopFromItsOwnProgressCallbackAndFailingCallbacks) {
  PositionTweenDef def;
  def.to = {10, 0, 0};
  // Declared before the callback that refers to it and filled when StartPosition returns, in time
  // for the first frame's progress call.
  TweenHandle self;
  def.onProgress = [&](const Vector3&) { world.Tweens().Stop(self); };
  def.onComplete = [&] { completed.push_back("stopped tween completed"); };
  self = world.Tweens().StartPosition("self", target, def);

  Transform& other = world.CreateObject("Other").GetTransform();
  PositionTweenDef failing;
  failing.to = {0, 0, 10};
  // Two frames long, so the callback throws twice, and the tween still reaches its end.
  failing.duration = 0.2f;
  failing.onProgress = [](const Vector3&) { throw std::runtime_error("progress failed"); };
  world.Tweens().StartPosition("failing", other, failing);

  world.Run(5, kFrame);
  EXPECT_TRUE(completed.empty());
  // The value is written before progress is called, so the first frame's tenth of the way remains
  // although the callback stops the tween.
  EXPECT_NEAR(target.Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(other.Position(), Vector3(0, 0, 10)) << "a failing callback ends only that call";
  EXPECT_EQ(Debug::Count("progress failed"), 2);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstTickAndBadDurationsAreRefused) {
  Glide("zero", {3, 0, 0}, 0.0f, "zero");
  EXPECT_FALSE(Glide("bad", {9, 0, 0}, -1.0f));
  // NaN compares false with everything, so a check for negative values alone would let it through.
  EXPECT_FALSE(Glide("nan", {9, 0, 0}, std::nanf("")));
  EXPECT_EQ(Debug::Count("A tween needs a finite duration of at least 0 seconds."), 2);
  world.Step(kFrame);
  EXPECT_EQ(target.Position(), Vector3(3, 0, 0));
  EXPECT_EQ(completed, std::vector<std::string>{"zero"});
}

}  // namespace
