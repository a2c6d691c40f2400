/*
 * Moves an object with a directional movement mode in a simulated world and checks where it ends
 * up, either by its transform or by its rigid body. Each fixture test sets fields on the shared
 * mode, calls a start helper that builds the mover around it, steps the world and compares
 * position, direction, speed or log with expected values. Test and component hold the same mode
 * object, so a speed change made through one shows in the other. The last test needs no mover and
 * checks only how the mode converts force mode numbers.
 */
#include "MovementFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "movement/DirectionalForwardMovementMode.h"

#include <functional>
#include <string>

using namespace engine;
using namespace GameFramework::EC;
using movementtest::kFrame;

namespace {

class DirectionalForwardMovementTest : public movementtest::MovementFixture {
 protected:
  void SetUp() override {
    MovementFixture::SetUp();
    mode = std::make_shared<DirectionalForwardMovementMode>();
    mode->movementSpeed = 2.0f;
  }

  // Sets start on play before the caller's configure runs, so a test can still override it.
  // Nothing moves until the first world step. The default argument is an empty std::function,
  // which has to be skipped because calling it would throw std::bad_function_call.
  MovementComponent& Start(const std::function<void(SceneObject&, MovementComponent&)>& configure = {}) {
    return MakeMover(mode, [&](SceneObject& object, MovementComponent& movement) {
      movement.startMode = StartMode::StartOnPlay;
      if (configure) configure(object, movement);
    });
  }

  std::shared_ptr<DirectionalForwardMovementMode> mode;
};

// One row per way of choosing direction or speed. The mover starts at the origin, so the expected
// position is also the distance covered.
struct TransformCase {
  const char* name;
  std::function<void(DirectionalForwardMovementMode&)> configure;
  Vector3 expected;  // after one second of game time
};

class DirectionalByTransformTest : public DirectionalForwardMovementTest,
                                   public ::testing::WithParamInterface<TransformCase> {};

TEST_P(DirectionalByTransformTest, MovesAlongItsDirectionAtItsSpeed) {
  GetParam().configure(*mode);
  Start();
  // Ten frames of 0.1 s make one second: speed 2 along the forward axis gives z = 2, and a
  // modifier of 1.5 gives 2 * 1.5 = 3.
  world.Run(10, kFrame);
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Position(), GetParam().expected), 0.0f, 1e-4f)
      << ToString(MoverTransform().Position());
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), Vec3::Forward), 0.0f, 1e-5f) << "moving never turns it";
}

// A custom direction that was never given a vector has its own row: it must stand still and not
// fall back to the forward axis.
INSTANTIATE_TEST_SUITE_P(
    Directions, DirectionalByTransformTest,
    ::testing::Values(TransformCase{"OwnForward", [](auto&) {}, {0, 0, 2}},
                      TransformCase{"Inverted", [](auto& m) { m.invertDirection = true; }, {0, 0, -2}},
                      TransformCase{"CustomIsNormalised",
                                    [](auto& m) {
                                      m.customDirection = true;
                                      // The length 3 must not scale the speed. The vector is
                                      // reduced to (1, 0, 0), so one second covers 2 units and not
                                      // 6.
                                      m.SetDirectionVector({3, 0, 0});
                                    },
                                    {2, 0, 0}},
                      TransformCase{"CustomZeroStandsStill", [](auto& m) { m.customDirection = true; }, {0, 0, 0}},
                      TransformCase{"Modifier",
                                    [](auto& m) { m.SetMovementSpeedModifier(1.5f); },
                                    {0, 0, 3}},
                      TransformCase{"RampedSpeed",
                                    [](auto& m) {
                                      // The ramp starts from 0 and not from movementSpeed, and it
                                      // grows before each move: the speeds are 0.2, 0.4 up to 2.0,
                                      // which add up to 11, and 11 * 0.1 s gives 1.1.
                                      m.useAcceleration = true;
                                      m.acceleration = 2.0f;
                                      m.maxSpeed = 5.0f;
                                    },
                                    {0, 0, 1.1f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectionalForwardMovementTest, RampGrowsToItsLimitAndAnAdditionLastsOneUpdate) {
  mode->useAcceleration = true;
  mode->acceleration = 2.0f;
  mode->maxSpeed = 5.0f;
  MovementComponent& movement = Start();
  // Twenty frames add 2.0 * 0.1 = 0.2 each, which makes 4.0. Ten more would reach 6.0, so the
  // limit of 5.0 cuts in on the way.
  world.Run(20, kFrame);
  EXPECT_NEAR(mode->movementSpeed, 4.0f, 1e-4f);
  world.Run(10, kFrame);
  // Compared exactly, because the ramp must be clamped to maxSpeed itself and not merely come near
  // it.
  EXPECT_EQ(mode->movementSpeed, 5.0f);
  // The addition goes into movementSpeed, which the ramp writes on each update, while the factor
  // goes into the separate modifier and survives.
  movement.ModifySpeed(3.0f, true);
  movement.ModifySpeed(2.0f, false);
  // Only the distance of the next frame counts: 5.0 * 2.0 * 0.1 = 1.0. Had the addition lasted, it
  // would be 1.6.
  const float z = MoverTransform().Position().z;
  world.Step(kFrame);
  EXPECT_EQ(mode->movementSpeed, 5.0f) << "the ramp overwrites the addition";
  EXPECT_NEAR(MoverTransform().Position().z - z, 5.0f * 2.0f * kFrame, 1e-4f) << "the multiplier keeps working";
}

TEST_F(DirectionalForwardMovementTest, DirectionTargetChildGivesTheForwardDirection) {
  mode->useCustomDirectionTarget = true;
  mode->directionTargetTransformName = "Aim";
  Start([&](SceneObject& object, MovementComponent&) {
    // The child is turned and not the mover, so movement along x can only come from the child's
    // forward axis.
    world.CreateObject("Aim", &object.GetTransform()).GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
  });
  world.Run(10, kFrame);
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Position(), Vector3(2, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(mode->DirectionVector(), Vec3::Right), 0.0f, 1e-5f);
}

TEST_F(DirectionalForwardMovementTest, MissingDirectionTargetFallsBackToTheEntity) {
  mode->useCustomDirectionTarget = true;
  mode->directionTargetTransformName = "Nowhere";
  Start();
  world.Run(10, kFrame);
  // The fallback is reported by name, and the mover then takes its own forward axis for the same 2
  // units.
  EXPECT_TRUE(Debug::Contains("Couldn't find Nowhere in entity Mover. Using sceneObject itself."));
  EXPECT_NEAR(MoverTransform().Position().z, 2.0f, 1e-4f);
}

TEST_F(DirectionalForwardMovementTest, TurnByTurnsTheCourseOnlyWhileRunning) {
  MovementComponent& movement = Start();
  // Half a second at speed 2 gives z = 1. After the turn the next half second adds x = 1.
  world.Run(5, kFrame);
  movement.TurnBy(90, Vec3::Up);
  world.Run(5, kFrame);
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Position(), Vector3(1, 0, 1)), 0.0f, 1e-4f);

  movement.PauseMove();
  // This turn must be dropped, not stored. If it took effect on resuming, the last half second
  // would run along -z and not on to x = 2.
  movement.TurnBy(90, Vec3::Up);
  world.Run(5, kFrame);
  movement.ResumeMove();
  world.Run(5, kFrame);
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Position(), Vector3(2, 0, 1)), 0.0f, 1e-4f);
}

class DirectionalByRigidBodyTest : public DirectionalForwardMovementTest {
 protected:
  // Builds a mover that is driven in the physics step. The pointer is filled in by the configure
  // callback, which has to run before Start returns for the dereference to be valid. Gravity is
  // off so that velocity comes from the mode alone.
  RigidBody& StartWithBody(bool kinematic) {
    mode->useRigidbody = true;
    RigidBody* rigidBody = nullptr;
    Start([&](SceneObject& object, MovementComponent& movement) {
      movement.updateMode = UpdateMode::Fixed;
      object.AddComponent<SphereCollider>();
      rigidBody = &object.AddComponent<RigidBody>();
      rigidBody->mass = 2.0f;
      rigidBody->useGravity = false;
      rigidBody->isKinematic = kinematic;
    });
    return *rigidBody;
  }
};

// With push F = 4, mass m = 2 and step t = 0.02: Force gives F / m * t = 0.04, Impulse F / m = 2,
// VelocityChange F = 4 and Acceleration F * t = 0.08.
struct ForceCase {
  const char* name;
  ForceMode forceMode;
  float velocityAfterOneStep;  // for a push of 4 on a mass of 2 over a step of 0.02 s
};

class DirectionalForceTest : public DirectionalByRigidBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(DirectionalForceTest, PushesWithEachForceModeIgnoringTheSpeed) {
  mode->useForce = true;
  mode->forceMagnitude = 4.0f;
  mode->forceMode = GetParam().forceMode;
  // A modifier other than 1 shows that the push ignores it; otherwise the velocities would come
  // out doubled.
  mode->SetMovementSpeedModifier(2.0f);
  RigidBody& body = StartWithBody(false);
  world.Step(Time::FixedDeltaTime());
  EXPECT_NEAR(body.Velocity().z, GetParam().velocityAfterOneStep, 1e-4f);
  EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-6f);
  // The push is repeated on each step, Impulse and VelocityChange included, so the velocity
  // doubles.
  world.Step(Time::FixedDeltaTime());
  EXPECT_NEAR(body.Velocity().z, 2.0f * GetParam().velocityAfterOneStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, DirectionalForceTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.04f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.08f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectionalByRigidBodyTest, MovesAndTurnsTheBodyByItsPhysicsMoves) {
  RigidBody& body = StartWithBody(true);
  MovementComponent& movement = *mover->GetComponent<MovementComponent>();
  world.Run(10, kFrame);
  EXPECT_NEAR(body.Position().z, 2.0f, 1e-3f);
  // One second is 50 physics steps of 0.04 units. The first still goes along z, to 2.04, and the
  // other 49 go along x, to 1.96.
  movement.TurnBy(90, Vec3::Up);
  world.Run(10, kFrame);
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), Vec3::Right), 0.0f, 1e-4f);
  // The turn reaches the body one physics step after the push of that step.
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Position(), Vector3(1.96f, 0, 2.04f)), 0.0f, 1e-3f)
      << "the course turned too";

  SceneObject& target = world.CreateObject("Target");
  // The target is ten units up but only one behind. Without vertical look the height is ignored,
  // so the mover faces straight back.
  target.GetTransform().SetPosition(MoverTransform().Position() + Vector3(0, 10, -1));
  movement.TurnTowards(&target, false);
  // The body turns in the physics step, so one has to run before the new forward axis can be read.
  world.Step(Time::FixedDeltaTime());
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), Vec3::Back), 0.0f, 1e-3f);
}

TEST_F(DirectionalByRigidBodyTest, BodyOutsideThePhysicsStepNeverMoves) {
  mode->useRigidbody = true;
  MovementComponent& movement = Start([](SceneObject& object, MovementComponent&) {
    object.AddComponent<RigidBody>().isKinematic = true;
  });
  world.Run(10, kFrame);
  // Ten frames must leave a single message, not one per frame.
  EXPECT_EQ(Debug::Count("Using rigidbody but update mode is not set to fixed in MovementComponent of entity Mover. "
                         "Will not update."),
            1);
  // Switching to the same mode initialises and starts it afresh, which must not get round the
  // update mode check.
  movement.SwitchMovementMode(0);
  world.Run(10, kFrame);
  EXPECT_EQ(MoverTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(DirectionalByRigidBodyTest, MissingBodyIsReportedAndStopsTheMode) {
  mode->useRigidbody = true;
  Start([](SceneObject&, MovementComponent& movement) { movement.updateMode = UpdateMode::Fixed; });
  world.Run(10, kFrame);
  // One report over many physics steps shows that the mode stops after it instead of searching for
  // the body again.
  EXPECT_EQ(Debug::Count("DirectionalMovementComponent in entity Mover needs a rigidbody in the SceneObject."), 1);
  EXPECT_EQ(MoverTransform().Position(), Vector3(0, 0, 0));
}

}  // namespace

namespace {

TEST(DirectionalForwardForceModeTest, TakesTheNumbersOfLevelDataAndRefusesOthers) {
  World world;
  Debug::Clear();
  DirectionalForwardMovementMode mode;
  mode.SetForceModeValue(5);
  EXPECT_EQ(mode.forceMode, ForceMode::Acceleration);
  // Both a gap between valid numbers (3) and a negative one are refused, and the earlier value 5
  // stays in place.
  for (const int bad : {3, -1}) mode.SetForceModeValue(bad);
  EXPECT_EQ(mode.ForceModeValue(), 5);
  EXPECT_TRUE(Debug::Contains("Force mode 3 is none of 0, 1, 2 and 5; kept 5."));
  EXPECT_TRUE(Debug::Contains("Force mode -1 is none of 0, 1, 2 and 5; kept 5."));
}

}  // namespace
