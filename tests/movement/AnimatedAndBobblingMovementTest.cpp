/*
 * Runs movement modes on a mover for a fixed number of frames and checks where it ends up, how far
 * a sequence has got and how often completion was raised. The animated tests build a step list,
 * start it with the component and use a tick that makes positions predictable: the first frame
 * starts a glide and each later one covers a quarter of it. The random step adds a navigation
 * query, set up before the movement starts. The bobbling test samples height and direction every
 * frame and derives band, period and spin from them.
 */
#include "MovementFixture.h"

#include "engine/navigation/NavMesh.h"
#include "movement/AnimatedMovementMode.h"
#include "movement/BobblingMovementMode.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace GameFramework::EC;

namespace {

// Exact in binary: a step of 0.5 s takes four frames.
constexpr float kTick = 0.125f;

InternalAnimMovement GlideTo(const Vector3& position) {
  InternalAnimMovement step;
  step.moveToSpecificPosition = true;
  step.movePosition = position;
  step.timeToCompleteMove = 0.5f;
  return step;
}

class AnimatedMovementTest : public movementtest::MovementFixture {
 protected:
  // The start mode is set in the callback given to MakeMover, so the sequence begins in the first
  // frame that a test runs.
  MovementComponent& Start(std::vector<InternalAnimMovement> steps, bool loop) {
    mode = std::make_shared<AnimatedMovementMode>();
    mode->iams = std::move(steps);
    mode->loop = loop;
    return MakeMover(mode, [](SceneObject&, MovementComponent& m) { m.startMode = StartMode::StartOnPlay; });
  }

  void ExpectAt(const Vector3& expected) {
    EXPECT_NEAR(Vec3::Distance(MoverTransform().Position(), expected), 0.0f, 1e-4f)
        << ToString(MoverTransform().Position());
  }

  std::shared_ptr<AnimatedMovementMode> mode;
};

TEST_F(AnimatedMovementTest, LoopingSequenceRepeatsItsStepsInOrder) {
  MovementComponent& movement = Start({GlideTo({2, 0, 0}), GlideTo({2, 0, 2})}, true);
  // One frame to start and two quarters of the glide: half of the way to x = 2.
  world.Run(3, kTick);
  ExpectAt({1, 0, 0});
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), Vec3::Right), 0.0f, 1e-4f) << "faces where it glides";
  world.Run(2, kTick);
  ExpectAt({2, 0, 0});
  // The index moves on in the same frame in which the glide reaches its target, so it already
  // names the next step.
  EXPECT_EQ(mode->CurrentIndex(), 1);
  world.Run(4, kTick);
  ExpectAt({2, 0, 2});
  EXPECT_EQ(mode->CurrentIndex(), 0);
  // The second round starts from (2, 0, 2) and not from the origin, since a step holds a target
  // and no starting point.
  world.Run(4, kTick);
  ExpectAt({2, 0, 0});
  EXPECT_TRUE(mode->IsMovementInProgress());
  // A looping sequence does not complete by itself; only the EndMove below raises completion.
  EXPECT_EQ(completions, 0);

  movement.EndMove();
  EXPECT_EQ(completions, 1);
}

TEST_F(AnimatedMovementTest, SequenceWithoutLoopEndsAndStartsOverAtTheFirstStep) {
  MovementComponent& movement = Start({GlideTo({2, 0, 0}), GlideTo({2, 0, 2})}, false);
  // One starting frame and four for each of the two steps.
  world.Run(9, kTick);
  ExpectAt({2, 0, 2});
  EXPECT_FALSE(mode->IsMovementInProgress());
  EXPECT_EQ(completions, 1);

  movement.StartMove();
  // Four frames are enough this time, because StartMove was called between frames and the glide is
  // already under way in the first of them.
  world.Run(4, kTick);
  ExpectAt({2, 0, 0});
  EXPECT_EQ(mode->CurrentIndex(), 1);
}

TEST_F(AnimatedMovementTest, EndingMidGlideLeavesTheEntityPartWay) {
  MovementComponent& movement = Start({GlideTo({4, 0, 0}), GlideTo({4, 0, 4})}, false);
  world.Run(3, kTick);
  // Two of four quarters are done, so the mover is at x = 2. The eight frames that follow would be
  // enough to finish the glide if it were still running.
  movement.EndMove();
  world.Run(8, kTick);
  ExpectAt({2, 0, 0});
  EXPECT_EQ(completions, 1);

  movement.StartMove();
  world.Run(4, kTick);
  ExpectAt({4, 0, 0});  // the same step again, from where it stopped
}

TEST_F(AnimatedMovementTest, TurnStepTurnsWithoutMoving) {
  InternalAnimMovement turn;
  turn.move = false;
  // A position far away that must have no effect while `move` is false.
  turn.movePosition = {9, 9, 9};
  turn.moveRotation = {0, 90, 0};
  turn.timeToCompleteMove = 0.5f;
  Start({turn}, false);
  world.Run(3, kTick);
  EXPECT_NEAR(Quat::Angle(MoverTransform().Rotation(), Quat::Euler(0, 45, 0)), 0.0f, 0.05f);
  world.Run(2, kTick);
  EXPECT_NEAR(Quat::Angle(MoverTransform().Rotation(), Quat::Euler(0, 90, 0)), 0.0f, 0.05f);
  ExpectAt({0, 0, 0});
  EXPECT_EQ(completions, 1);
}

TEST_F(AnimatedMovementTest, EmptyStepListPlaysNothing) {
  Start({}, true);
  world.Run(10, kTick);
  // With no steps there is nothing to finish, so the movement stays in progress until it is ended
  // from outside, and nothing is logged.
  EXPECT_TRUE(mode->IsMovementInProgress());
  ExpectAt({0, 0, 0});
  EXPECT_TRUE(Debug::Entries().empty());
}

TEST_F(AnimatedMovementTest, DestroyingTheComponentMidGlideEndsTheGlide) {
  MovementComponent& movement = Start({GlideTo({4, 0, 0})}, true);
  world.Run(2, kTick);
  // Removes only the component; the object stays, so its position can still be read. It rests at a
  // quarter of the way, x = 1.
  world.DestroyImmediate(movement);
  world.Run(10, kTick);
  ExpectAt({1, 0, 0});
  EXPECT_EQ(world.Tweens().RunningCount(), 0u);
}

// A navigation set-up for a random step, with the message it is expected to log.
struct RandomCase {
  const char* name;
  std::function<void(NavMesh&)> build;
  const char* message;  // none: the glide reaches a walkable point
};

class AnimatedRandomStepTest : public AnimatedMovementTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(AnimatedRandomStepTest, GlidesToAWalkablePointOrReportsTheQuery) {
  GetParam().build(world.Navigation());
  // No specific position is requested, so the mode has to pick a point itself.
  InternalAnimMovement step;
  step.timeToCompleteMove = 0.5f;
  Start({step, GlideTo({0, 0, 0})}, false);
  // One unit above the navigation surface, to tell the mover's own height from that of the point
  // found.
  MoverTransform().SetPosition({0, 1, 0});
  world.Run(5, kTick);
  if (GetParam().message) {
    EXPECT_EQ(Debug::Count(GetParam().message), 1);
    EXPECT_EQ(Debug::Entries().size(), 1u);
    // The second step would glide to the origin, so a height still at 1 shows that it never began.
    ExpectAt({0, 1, 0});
    world.Run(10, kTick);
    EXPECT_TRUE(mode->IsMovementInProgress()) << "the sequence halts while the movement stays in progress";
    ExpectAt({0, 1, 0});
    return;
  }
  // The mode writes the chosen point back into the step. For the distance limit below: a point 10
  // units along z, shifted 2 units in x onto the box, lies sqrt(104), about 10.198, from the
  // start.
  const Vector3 reached = MoverTransform().Position();
  EXPECT_NEAR(Vec3::Distance(reached, mode->iams[0].movePosition), 0.0f, 1e-5f);
  EXPECT_NEAR(reached.y, 1.0f, 1e-6f) << "keeps its own height";
  // Within the radius of the start, moved onto the box at most 2 units aside.
  EXPECT_LE(Vec3::Distance(reached, {0, 1, 0}), 10.2f);
  EXPECT_TRUE(reached.x >= 2.0f && reached.x <= 30.0f) << "on the walkable box";
}

Bounds Box(const Vector3& min, const Vector3& max) {
  Bounds box;
  box.SetMinMax(min, max);
  return box;
}

// The first box begins at x = 2, so the start lies beside it. The second surrounds the start but
// belongs to the "Water" area, and the third is hundreds of units away. The last two fail with
// different messages.
INSTANTIATE_TEST_SUITE_P(
    Queries, AnimatedRandomStepTest,
    ::testing::Values(RandomCase{"Walkable", [](NavMesh& m) { m.AddBox(Box({2, 0, -30}, {30, 0, 30})); }, nullptr},
                      RandomCase{"NoWalkableSurface",
                                 [](NavMesh& m) { m.AddBox(Box({-30, 0, -30}, {30, 0, 30}), m.AddArea("Water")); },
                                 "Could not find random move position 2! In MoveToRandomPosition()"},
                      RandomCase{"OutOfReach", [](NavMesh& m) { m.AddBox(Box({500, 0, 500}, {600, 0, 600})); },
                                 "Could not find random move position 1! In MoveToRandomPosition()"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BobCase {
  const char* name;
  float amount;
  float speed;
};

class BobblingMovementTest : public movementtest::MovementFixture, public ::testing::WithParamInterface<BobCase> {};

TEST_P(BobblingMovementTest, BobsWithinItsBandAtItsPeriodAndSpinsSlowly) {
  const BobCase c = GetParam();
  constexpr float dt = 0.01f;
  auto mode = std::make_shared<BobblingMovementMode>();
  mode->bobAmount = c.amount;
  mode->bobSpeed = c.speed;
  MakeMover(mode, [](SceneObject& object, MovementComponent& m) {
    m.startMode = StartMode::StartOnPlay;
    object.GetTransform().SetPosition({0, 1, 0});
  });
  // The farthest that one update can move. Turning happens after an edge is reached, so the height
  // may pass the edge, but by less than this: 0.006 for the first case and 0.02 for the second.
  const float step = c.speed * dt;
  float low = 1.0f, high = 1.0f;
  std::vector<double> topTurns;
  bool rising = true;
  // 1000 frames of 0.01 s are 10 seconds, enough for several periods of either case.
  for (int frame = 0; frame < 1000; ++frame) {
    world.Step(dt);
    const float y = MoverTransform().Position().y;
    low = std::min(low, y);
    high = std::max(high, y);
    // The flag is true on the way up, so its change to false marks the frame of a top turn.
    if (rising && !mode->bobDirection) topTurns.push_back(Time::Now());
    rising = mode->bobDirection;
  }
  EXPECT_GE(high, 1.0f + c.amount);
  EXPECT_LT(high, 1.0f + c.amount + step);
  EXPECT_LE(low, 1.0f - c.amount);
  EXPECT_GT(low, 1.0f - c.amount - step);
  ASSERT_GE(topTurns.size(), 2u);
  const double period = topTurns[1] - topTurns[0];
  // One period goes from top to bottom and back, four times the amount: 4 * 0.2 / 0.6 is about
  // 1.33 s, and 4 * 0.5 / 2 is 1 s.
  const double travel = 4.0 * c.amount / c.speed;
  EXPECT_GE(period, travel - dt);
  EXPECT_LE(period, travel + 4 * dt) << "plus the updates spent back on the edges";
  // 15 degrees a second over 10 seconds make 150, less than a full turn, so the Euler angle can be
  // compared directly.
  EXPECT_NEAR(MoverTransform().EulerAngles().y, 30.0f * 0.5f * 10.0f, 3.0f) << "about 15 degrees a second";
}

INSTANTIATE_TEST_SUITE_P(Bands, BobblingMovementTest,
                         ::testing::Values(BobCase{"Defaults", 0.2f, 0.6f}, BobCase{"WideAndFast", 0.5f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
