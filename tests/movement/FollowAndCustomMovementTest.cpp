/*
 * Checks two modes that take their destination from outside: one steps towards a target's
 * transform, the other asks a callback for a position and rotation on each update. The follow
 * tests share a target object and a mode and choose between a transform form, updated per frame,
 * and a physics form with a kinematic body. The two forms differ: only the physics form keeps a
 * stopping distance. Both modes must do nothing while paused or when they lack their target or
 * callback.
 */
#include "MovementFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "movement/CustomMovementMode.h"
#include "movement/FollowMovementMode.h"

#include <optional>
#include <string>

using namespace engine;
using namespace GameFramework::EC;

namespace {

class FollowMovementTest : public movementtest::MovementFixture {
 protected:
  void SetUp() override {
    MovementFixture::SetUp();
    mode = std::make_shared<FollowMovementMode>();
    mode->movementSpeed = 2.0f;
    mode->SetTarget(&target.GetTransform());
  }

  // Without physics the component keeps its default update mode. With physics, fixed updates,
  // collider and body are set together, since the mode moves the body in the physics step.
  MovementComponent& Start(bool physics) {
    return MakeMover(mode, [physics](SceneObject& object, MovementComponent& movement) {
      movement.startMode = StartMode::StartOnPlay;
      if (!physics) return;
      movement.updateMode = UpdateMode::Fixed;
      object.AddComponent<SphereCollider>();
      object.AddComponent<RigidBody>().isKinematic = true;
    });
  }

  // Created by the member initialiser, before SetUp runs, so its transform already exists when it
  // is handed to the mode.
  SceneObject& target = world.CreateObject("Target");
  std::shared_ptr<FollowMovementMode> mode;
};

TEST_F(FollowMovementTest, TransformFormStepsTowardsTheTargetWhateverTheDistance) {
  target.GetTransform().SetPosition({0, 0, 2.5f});
  MovementComponent& movement = Start(false);
  // Each step covers 2 * 0.5 = 1 unit: z goes 1, 2, 3, past the target at 2.5, and then back to 2.
  world.Step(0.5f);
  EXPECT_NEAR(MoverTransform().Position().z, 1.0f, 1e-5f);
  world.Step(0.5f);
  world.Step(0.5f);
  EXPECT_NEAR(MoverTransform().Position().z, 3.0f, 1e-5f) << "no stopping distance: it steps across the target";
  world.Step(0.5f);
  EXPECT_NEAR(MoverTransform().Position().z, 2.0f, 1e-5f) << "and back";
  // Level with the mover's z of 2, so the direction to the target is exactly left.
  target.GetTransform().SetPosition({-10, 0, 2});
  world.Step(0.5f);
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), Vec3::Left), 0.0f, 1e-4f) << "keeps facing the target";

  movement.PauseMove();
  const Vector3 paused = MoverTransform().Position();
  world.Run(3, 0.5f);
  EXPECT_EQ(MoverTransform().Position(), paused);
}

// The limit is 8: a distance below it stops the mover, while exactly 8 still moves.
struct StoppingCase {
  const char* name;
  float distance;
  bool moves;
};

class FollowStoppingTest : public FollowMovementTest, public ::testing::WithParamInterface<StoppingCase> {};

TEST_P(FollowStoppingTest, PhysicsFormStopsInsideItsDistance) {
  target.GetTransform().SetPosition({GetParam().distance, 0, 0});
  Start(true);
  world.Step(Time::FixedDeltaTime());
  const Vector3 position = MoverTransform().Position();
  if (GetParam().moves) {
    EXPECT_NEAR(position.x, 2.0f * Time::FixedDeltaTime(), 1e-5f);
  } else {
    EXPECT_EQ(position, Vector3(0, 0, 0));
  }
  // At the limit the first step leaves 8 - 0.04 = 7.96, which is already inside, so the turn seen
  // here comes from that first step.
  world.Step(Time::FixedDeltaTime());
  const float facing = Vec3::Distance(MoverTransform().Forward(), Vec3::Right);
  EXPECT_EQ(facing < 1e-3f, GetParam().moves) << "it turns only when it moves";
}

INSTANTIATE_TEST_SUITE_P(Distances, FollowStoppingTest,
                         ::testing::Values(StoppingCase{"Inside", 7.9f, false}, StoppingCase{"AtTheDistance", 8.0f, true},
                                           StoppingCase{"Beyond", 20.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowMovementTest, WithoutATargetNothingHappens) {
  mode->SetTarget(nullptr);
  Start(false);
  world.Run(5, 0.5f);
  EXPECT_EQ(MoverTransform().Position(), Vector3(0, 0, 0));
  // A missing target is a normal state and must not be logged.
  EXPECT_TRUE(Debug::Entries().empty());
}

class CustomMovementTest : public movementtest::MovementFixture {};

TEST_F(CustomMovementTest, PlacesTheEntityWhereTheMethodSays) {
  auto mode = std::make_shared<CustomMovementMode>();
  int calls = 0;
  std::optional<DesiredTransform> answer = DesiredTransform{{1, 2, 3}, Quat::Euler(0, 90, 0)};
  // The callback captures answer and calls by reference, so the test can change the reply between
  // steps and count the requests.
  mode->SetDesiredTransformMethod(DesiredTransformMethod([&] {
    ++calls;
    return answer;
  }));
  MovementComponent& movement = MakeMover(mode, [](SceneObject&, MovementComponent& m) {
    m.startMode = StartMode::StartOnPlay;
  });
  world.Step(0.1f);
  EXPECT_EQ(MoverTransform().Position(), Vector3(1, 2, 3));
  EXPECT_NEAR(Quat::Angle(MoverTransform().Rotation(), Quat::Euler(0, 90, 0)), 0.0f, 1e-3f);

  // An empty optional means no wish for this update. The mover is then shifted by hand to show
  // that the last answer is not applied again.
  answer.reset();
  MoverTransform().SetPosition({5, 5, 5});
  world.Step(0.1f);
  EXPECT_EQ(MoverTransform().Position(), Vector3(5, 5, 5)) << "no answer: the entity stays";

  movement.PauseMove();
  world.Run(3, 0.1f);
  // One call for each of the two running steps and none for the three paused ones.
  EXPECT_EQ(calls, 2) << "a paused mode is not asked";
}

TEST_F(CustomMovementTest, WithoutAMethodNothingHappens) {
  MakeMover(std::make_shared<CustomMovementMode>(), [](SceneObject&, MovementComponent& m) {
    m.startMode = StartMode::StartOnPlay;
  });
  // Moved off the origin, so that a mode placing the entity at a default transform would be
  // noticed.
  MoverTransform().SetPosition({1, 1, 1});
  world.Run(3, 0.1f);
  EXPECT_EQ(MoverTransform().Position(), Vector3(1, 1, 1));
}

}  // namespace
