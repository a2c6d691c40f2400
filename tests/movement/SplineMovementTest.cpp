/*
 * Runs a SplineMovementMode along a small spline in fixed ticks and checks the path parameter, the
 * mover's position and facing, and the completion count. The fixture holds the spline and a mode
 * already bound to it; a test adds points, fills in the mode and calls Start, which creates the
 * mover, and only then steps the world. Several positions are compared with what the spline itself
 * returns for a parameter. On an open path a whole-number parameter yields no point, and the mover
 * then stays where the last update put it.
 */
#include "MovementFixture.h"

#include "movement/Spline.h"
#include "movement/SplineMovementMode.h"

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace GameFramework::EC;

namespace {

// Exact in binary, so that parameters add up without rounding.
constexpr float kTick = 0.125f;

class SplineMovementTest : public movementtest::MovementFixture {
 protected:
  // The spline already exists here, since its member initializer runs during construction; only
  // the mode has to be made and pointed at it.
  void SetUp() override {
    MovementFixture::SetUp();
    mode = std::make_shared<SplineMovementMode>();
    mode->spline = spline;
  }

  // Points along x, four units apart, with handles that make each open segment
  // a straight line travelled at constant speed: x = 4 t.
  void AddPoints(int count) {
    // The handles sit a third of the spacing from their point, so the first segment has the
    // control values 0, 4/3, 8/3 and 4, which makes x linear in the parameter. They are placed
    // locally and so move along when the point is positioned afterwards.
    for (int i = 0; i < count; ++i) {
      SceneObject& point = world.CreateObject("Point", &spline.GetTransform());
      world.CreateObject("H1", &point.GetTransform()).GetTransform().SetLocalPosition({-4.0f / 3.0f, 0, 0});
      world.CreateObject("H2", &point.GetTransform()).GetTransform().SetLocalPosition({4.0f / 3.0f, 0, 0});
      point.GetTransform().SetPosition({4.0f * static_cast<float>(i), 0, 0});
      spline.AddSplinePoint(SplinePoint(&point));
    }
  }

  // Sets the start mode in the configure callback, so the component already has it when its hooks
  // run.
  MovementComponent& Start(float speed) {
    mode->movementSpeed = speed;
    return MakeMover(mode, [](SceneObject&, MovementComponent& m) { m.startMode = StartMode::StartOnPlay; });
  }

  // Leaves y out, as the mover keeps its own height. The parameter must yield a point, so whole
  // numbers on an open path cannot be passed.
  void ExpectOnPath(float t) {
    const std::optional<Vector3> point = spline.GetPointOnSpline(t, false);
    ASSERT_TRUE(point.has_value());
    const Vector3 position = MoverTransform().Position();
    EXPECT_NEAR(position.x, point->x, 1e-4f);
    EXPECT_NEAR(position.z, point->z, 1e-4f);
  }

  Spline& spline = world.CreateObject("Spline").AddComponent<Spline>();
  std::shared_ptr<SplineMovementMode> mode;
};

TEST_F(SplineMovementTest, FinalPosZeroEndsAtTheLastPointWithACompletionNotice) {
  AddPoints(5);
  mode->finalPos = 0.0f;
  Start(2.0f);
  // Each tick adds 2 * 0.125 = 0.25, so 15 ticks reach 3.75, or x = 15, and the sixteenth reaches
  // 4. By then the zero finalPos has been replaced by the index of the last point.
  world.Run(15, kTick);
  EXPECT_TRUE(mode->IsMovementInProgress());
  EXPECT_EQ(mode->finalPos, 4.0f);
  EXPECT_NEAR(MoverTransform().Position().x, 15.0f, 1e-4f);
  world.Step(kTick);
  EXPECT_FALSE(mode->IsMovementInProgress()) << "ends at the update that reaches parameter 4";
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(MoverTransform().Position().x, 15.0f, 1e-4f) << "no point exists at the end of an open path";
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), Vec3::Right), 0.0f, 1e-4f) << "faces its way along the path";
}

TEST_F(SplineMovementTest, PauseAndResumeKeepThePlaceOnTheCourse) {
  AddPoints(3);
  mode->finalPos = 2.0f;
  MovementComponent& movement = Start(1.0f);
  world.Run(4, kTick);
  const Vector3 pausedAt = MoverTransform().Position();
  movement.PauseMove();
  // Four ticks of 0.125 gave 0.5. The paused ticks must add nothing, so that four more after
  // resuming land exactly on 1.
  world.Run(10, kTick);
  EXPECT_EQ(MoverTransform().Position(), pausedAt);
  EXPECT_EQ(mode->MovePosition(), 0.5f);
  movement.ResumeMove();
  world.Run(4, kTick);
  EXPECT_EQ(mode->MovePosition(), 1.0f);
  // Exactly on point 1 there is no path point: the entity holds the last one.
  ExpectOnPath(0.875f);
}

TEST_F(SplineMovementTest, LoopedSplineKeepsGoingAroundTheLoop) {
  AddPoints(3);
  spline.looped = true;
  mode->finalPos = 2.0f;
  Start(1.3f);
  // 60 ticks of 0.1625 bring the parameter to about 9.75. It runs on past finalPos, and the stored
  // value is not wrapped.
  world.Run(60, kTick);
  EXPECT_TRUE(mode->IsMovementInProgress());
  EXPECT_EQ(completions, 0);
  EXPECT_GT(mode->MovePosition(), 9.0f);
  ExpectOnPath(mode->MovePosition());
}

TEST_F(SplineMovementTest, BackAndForthTurnsAroundAtTheEnds) {
  AddPoints(4);
  mode->finalPos = 2.0f;
  mode->startingPos = 1.9f;
  mode->SetMoveInfo(true, true);
  Start(0.3f / kTick);
  std::vector<float> positions;
  for (int i = 0; i < 3; ++i) {
    world.Step(kTick);
    positions.push_back(mode->MovePosition());
  }
  // The first step overshoots to 1.9 + 0.3 = 2.2, still on the path thanks to the fourth point.
  // The way back starts from finalPos, not from the overshoot: 2.0 - 0.3 = 1.7, then 1.4.
  EXPECT_NEAR(positions[0], 2.2f, 1e-5f);
  EXPECT_NEAR(positions[1], 1.7f, 1e-5f);
  EXPECT_NEAR(positions[2], 1.4f, 1e-5f);
  EXPECT_FALSE(mode->MoveDirection());
  ExpectOnPath(1.4f);
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), Vec3::Left), 0.0f, 1e-4f) << "faces backwards when running back";
}

TEST_F(SplineMovementTest, BackAndForthBelowZeroOnALoopWrapsOntoTheClosingSegment) {
  AddPoints(3);
  spline.looped = true;
  mode->finalPos = 2.0f;
  mode->startingPos = 0.2f;
  mode->SetMoveInfo(false, true);
  Start(0.3f / kTick);
  world.Step(kTick);
  // A lap of this loop spans 2 in parameter, so -0.1 is the same place as 1.9. The turn restarts
  // from 0, which gives 0.3 and not -0.1 + 0.3 = 0.2.
  EXPECT_NEAR(mode->MovePosition(), -0.1f, 1e-5f);
  ExpectOnPath(1.9f);
  world.Step(kTick);
  EXPECT_NEAR(mode->MovePosition(), 0.3f, 1e-5f);
  EXPECT_TRUE(mode->MoveDirection());
  ExpectOnPath(0.3f);
}

struct SpeedCase {
  const char* name;
  float speed;
  bool warned;
  float speedAfterStart;
};

class SplineSpeedTest : public SplineMovementTest, public ::testing::WithParamInterface<SpeedCase> {};

// The limit is inclusive: 0.005 is replaced, 0.006 is kept and moves the parameter by 0.006 *
// 0.125 = 0.00075 in one tick.
TEST_P(SplineSpeedTest, TinySpeedsAreReplacedByOne) {
  const SpeedCase c = GetParam();
  AddPoints(3);
  mode->finalPos = 2.0f;
  Start(c.speed);
  world.Step(kTick);
  EXPECT_EQ(Debug::Count("Movement Speed given to Spline Movement Mode was less than 0.05f. Resetting to 1.0f. In "
                         "StartMove(bool, float) in MovementComponent."),
            c.warned ? 1 : 0);
  EXPECT_FLOAT_EQ(mode->movementSpeed, c.speedAfterStart);
  EXPECT_FLOAT_EQ(mode->MovePosition(), c.speedAfterStart * kTick);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SplineSpeedTest,
                         ::testing::Values(SpeedCase{"Below", 0.004f, true, 1.0f},
                                           SpeedCase{"AtTheLimit", 0.005f, true, 1.0f},
                                           SpeedCase{"Above", 0.006f, false, 0.006f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineMovementTest, SectionMultipliersApplyPerWholeSection) {
  AddPoints(5);
  mode->finalPos = 4.0f;
  mode->sectionSpeedModifier = {1.0f, 0.5f};
  Start(2.0f);
  // A plain step is 0.25, so section 0 takes four ticks. The 0.5 multiplier makes it 0.125, so
  // section 1 takes eight; section 2 has no entry and takes four again.
  world.Run(4, kTick);
  EXPECT_EQ(mode->MovePosition(), 1.0f);
  world.Run(8, kTick);
  EXPECT_EQ(mode->MovePosition(), 2.0f) << "half speed through section 1";
  world.Run(4, kTick);
  EXPECT_EQ(mode->MovePosition(), 3.0f) << "plain speed past the list";
}

TEST_F(SplineMovementTest, LateralOffsetMovesToTheRightAtTheEntitysOwnHeight) {
  AddPoints(3);
  mode->finalPos = 2.0f;
  mode->SetLateralOffset(1.0f);
  Start(1.0f);
  MoverTransform().SetPosition({0, 3, 0});
  world.Run(2, kTick);  // the first update turns the entity along the path
  world.Step(kTick);
  const Vector3 position = MoverTransform().Position();
  EXPECT_NEAR(position.x, 4.0f * 3.0f * kTick, 1e-4f);
  EXPECT_NEAR(position.y, 3.0f, 1e-4f);
  EXPECT_NEAR(position.z, -1.0f, 1e-4f) << "facing +x, the entity's right is -z";
}

TEST_F(SplineMovementTest, FinalPosPastAnOpenPathHoldsTheLastPointWhileInProgress) {
  AddPoints(3);
  mode->finalPos = 3.0f;
  Start(2.0f);
  // Ten ticks of 0.25 reach 2.5, beyond the open end at 2. The last tick that had a point was at
  // 1.75, so x stays at 7 until the parameter reaches 3 two ticks later.
  world.Run(10, kTick);
  EXPECT_TRUE(mode->IsMovementInProgress());
  EXPECT_NEAR(MoverTransform().Position().x, 8.0f - 4.0f * 0.25f, 1e-4f);
  world.Run(2, kTick);
  EXPECT_FALSE(mode->IsMovementInProgress());
  EXPECT_EQ(completions, 1);
}

TEST_F(SplineMovementTest, WithoutASplineOnlyTheErrorIsReported) {
  mode->spline.Reset();
  Start(1.0f);
  world.Run(5, kTick);
  EXPECT_EQ(Debug::Count("Movement mode is spline, but no spline object given!! In Init() in SplineMovementMode"), 1);
  // The total shows that the five updates neither repeat the error nor add another message.
  EXPECT_EQ(Debug::Entries().size(), 1u);
  EXPECT_EQ(MoverTransform().Position(), Vector3(0, 0, 0));
}

}  // namespace
