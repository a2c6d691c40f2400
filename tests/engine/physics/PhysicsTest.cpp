/*
 * Runs small worlds through physics steps and checks which contact hooks are called, on which
 * component and in which step, together with body motion, layer filters, pausing and
 * repeatability. Recorder components append one line per call to a shared log, so a test places
 * its objects, runs some steps and then counts lines or compares the whole log. The fixture owns
 * one world and one log that its helpers fill; tests that need independent cases build a new world
 * for each. A physics step lasts 0.02 s, so a frame of 0.02 s runs one step and a frame of 0.04 s
 * runs two.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/core/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

using CallLog = std::vector<std::string>;

// Writes every contact call as "<label>.<Hook>(<other object>)".
class ContactRecorder : public Component {
 public:
  ContactRecorder(CallLog* log, std::string label) : log_(log), label_(std::move(label)) {}

  std::vector<Collision> collisionEnters;
  // Own copies of the points of each enter, at the same index as in `collisionEnters`, so that a
  // test can read them after the step without going through `collision.contacts`.
  std::vector<std::vector<ContactPoint>> enterContacts;

  void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }
  // The collider in a Collision is the other object's, so the line names the same object a trigger
  // hook would.
  void OnCollisionEnter(const Collision& collision) override {
    Write("CollisionEnter", *collision.collider);
    collisionEnters.push_back(collision);
    enterContacts.emplace_back(collision.contacts.begin(), collision.contacts.end());
  }
  void OnCollisionStay(const Collision& collision) override { Write("CollisionStay", *collision.collider); }
  void OnCollisionExit(const Collision& collision) override { Write("CollisionExit", *collision.collider); }

 private:
  void Write(const char* hook, const Collider& other) {
    log_->push_back(label_ + "." + hook + "(" + other.Name() + ")");
  }
  // Not owned. Recorders of one test share it, so the order of its lines is the order of the calls
  // across objects and components.
  CallLog* log_;
  // Need not be the object's name: a second recorder on the same object takes another label, so
  // that the log shows which component was called.
  std::string label_;
};

// Moves its object by `step` in every physics step, through the transform.
class Mover : public Component {
 public:
  Vector3 step{0.0f};
  UpdatePhase Phases() const override { return UpdatePhase::Fixed; }
  // The write takes effect in the same step's contact search: an object placed at z 0.2 with a
  // step of 0.01 is tested at 0.21 in its first step.
  void FixedUpdate() override { GetTransform().SetPosition(GetTransform().Position() + step); }
};

// Destroys its own object while the contacts are still being handed out, which puts the calls that
// remain for that pair to the test.
class SelfDestroyer : public Component {
 public:
  // Lives outside the component, which is gone by the time the test reads the count. It must be
  // set before the first contact, as the hook writes through it unchecked.
  int* calls = nullptr;
  void OnTriggerEnter(Collider&) override {
    ++*calls;
    Owner().GetWorld().Destroy(Owner());
  }
};

// Lets an exception out of a hook, to show that the calls after it still go out.
class Thrower : public Component {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("contact failure"); }
};

// On its first enter, adds a recorder to its own object and a new zone where the visitor is.
class Spawner : public Component {
 public:
  CallLog* log = nullptr;
  void OnTriggerEnter(Collider& other) override {
    if (spawned_) return;
    spawned_ = true;
    Owner().AddComponent<ContactRecorder>(log, "Late");
    World& world = Owner().GetWorld();
    // Placed on the visitor with edges of 3, so the overlap is certain and a missing call in this
    // step can only come from when the zone joins.
    SceneObject& zone = world.CreateObject("Spawned");
    zone.GetTransform().SetPosition(other.GetTransform().Position());
    world.BeginActivationBatch();
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 3, 3};
    zone.AddComponent<ContactRecorder>(log, "Spawned");
    world.EndActivationBatch();
  }

 private:
  bool spawned_ = false;
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  CallLog log;

  SceneObject& Box(const std::string& name, const Vector3& position, const Vector3& size = Vec3::One,
                   bool trigger = false, int layer = 0) {
    // The box gets its size, trigger flag and recorder within one batch. Batches nest: a caller
    // that wants further components on the object before it goes live opens its own batch around
    // this call.
    world.BeginActivationBatch();
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    object.AddComponent<ContactRecorder>(&log, name);
    world.EndActivationBatch();
    return object;
  }

  // Edges of 2 reach 1 from the centre and a unit box reaches 0.5, so the two overlap along an
  // axis while their centres are less than 1.5 apart. Many start positions below rest on this.
  SceneObject& Zone(const std::string& name, const Vector3& position, int layer = 0) {
    return Box(name, position, {2, 2, 2}, true, layer);
  }

  void Move(SceneObject& object, const Vector3& step) { object.AddComponent<Mover>().step = step; }

  // Matches whole lines, so counting "Zone.TriggerEnter(Mover)" leaves out the lines of a recorder
  // labelled "Zone2".
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

// The boxes overlap while the mover's z lies strictly between -1.5 and 1.5. Step 6 puts it at
// -1.5, step 7 at -1.25 for the enter, step 17 at 1.25 for the last stay and step 18 at 1.5 for
// the exit.
TEST_F(PhysicsTest, TriggerEnterStayExitOncePerStepOnBothObjects) {
  SceneObject& zone = Zone("Zone", Vec3::Zero);
  zone.AddComponent<ContactRecorder>(&log, "Zone2");
  SceneObject& mover = Box("Mover", {0, 0, -3});
  Move(mover, {0, 0, 0.25f});

  // Two physics steps per frame; after step k the mover is at z = -3 + 0.25 k.
  world.Run(3, 0.04f);
  EXPECT_TRUE(log.empty()) << "at step 6 the boxes only touch faces";

  // Steps 7 and 8 share this frame, so both an enter and a stay are due by its end.
  world.Run(1, 0.04f);
  for (const char* side : {"Zone", "Zone2"}) {
    EXPECT_EQ(Count(std::string(side) + ".TriggerEnter(Mover)"), 1) << side;
    EXPECT_EQ(Count(std::string(side) + ".TriggerStay(Mover)"), 1) << side;
  }
  EXPECT_EQ(Count("Mover.TriggerEnter(Zone)"), 1);

  world.Run(6, 0.04f);
  for (const char* side : {"Zone", "Zone2"}) {
    EXPECT_EQ(Count(std::string(side) + ".TriggerEnter(Mover)"), 1) << side;
    EXPECT_EQ(Count(std::string(side) + ".TriggerStay(Mover)"), 10) << side << ": steps 8 to 17";
    EXPECT_EQ(Count(std::string(side) + ".TriggerExit(Mover)"), 1) << side;
  }
  EXPECT_EQ(Count("Mover.TriggerStay(Zone)"), 10);
  EXPECT_EQ(Count("Mover.TriggerExit(Zone)"), 1);
  // Three recorders with one enter, ten stays and one exit each; a stray line of another kind
  // would break the sum.
  EXPECT_EQ(log.size(), 3u * 12u);
}

TEST_F(PhysicsTest, BoxesThatOnlyTouchFacesDoNotOverlap) {
  struct Case {
    Vector3 offset;
    bool overlaps;
  };
  // Two unit boxes 1 apart share a face and do not count; at 0.999 they overlap by 0.001 and do.
  const Case cases[] = {
      {{1, 0, 0}, false},     {{0, 1, 0}, false},     {{0, 0, -1}, false},
      {{0.999f, 0, 0}, true}, {{0, 0.999f, 0}, true}, {{0.5f, 0.5f, 0.5f}, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Vector3 base(10.0f * static_cast<float>(i), 0, 0);
    Box("Fixed" + std::to_string(i), base, Vec3::One, true);
    // Created 50 above and then moved into place, because two boxes without bodies that have not
    // moved are not tested against each other. Cases stand 10 apart in x, so boxes of different
    // cases cannot meet.
    SceneObject& visitor = Box("Visitor" + std::to_string(i), base + Vector3(0, 50, 0));
    visitor.GetTransform().SetPosition(base + cases[i].offset);
  }
  world.Step(0.02f);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string entry = "Fixed" + std::to_string(i) + ".TriggerEnter(Visitor" + std::to_string(i) + ")";
    EXPECT_EQ(Count(entry), cases[i].overlaps ? 1 : 0) << "offset " << ToString(cases[i].offset);
  }
}

// In these cases a trigger gives trigger hooks whatever body the other box has. Two solid boxes
// give collision hooks when one has a dynamic body, and nothing when the second has a kinematic
// body or none.
TEST_F(PhysicsTest, ContactKindFollowsTriggerAndBodyRules) {
  enum class Body { None, Kinematic, Dynamic };
  struct Case {
    bool firstTrigger;
    bool secondTrigger;
    Body secondBody;
    const char* expected;  // hook raised on the first object, or none
  };
  const Case cases[] = {
      {true, false, Body::None, "TriggerEnter"},    {false, false, Body::None, nullptr},
      {false, false, Body::Kinematic, nullptr},     {false, false, Body::Dynamic, "CollisionEnter"},
      {true, false, Body::Dynamic, "TriggerEnter"}, {true, true, Body::Kinematic, "TriggerEnter"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Vector3 base(10.0f * static_cast<float>(i), 0, 0);
    Box("First" + std::to_string(i), base, Vec3::One, cases[i].firstTrigger);
    // The outer batch keeps the second object back until its body has been added and set up, so it
    // does not first join as a bare collider.
    world.BeginActivationBatch();
    SceneObject& second =
        Box("Second" + std::to_string(i), base + Vector3(0, 50, 0), Vec3::One, cases[i].secondTrigger);
    if (cases[i].secondBody != Body::None) {
      auto& body = second.AddComponent<RigidBody>();
      body.isKinematic = cases[i].secondBody == Body::Kinematic;
      body.useGravity = false;
    }
    world.EndActivationBatch();
    second.GetTransform().SetPosition(base + Vector3(0.5f, 0, 0));
  }
  world.Step(0.02f);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string first = "First" + std::to_string(i);
    const std::string second = "Second" + std::to_string(i);
    // Counts the lines of both objects, whatever the hook, so a call of the wrong kind or a
    // repeated one makes the total differ from 2. The dot ends the name being matched.
    const int calls = static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& entry) {
      return entry.starts_with(first + ".") || entry.starts_with(second + ".");
    }));
    if (cases[i].expected) {
      EXPECT_EQ(Count(first + "." + cases[i].expected + "(" + second + ")"), 1) << "case " << i;
      EXPECT_EQ(Count(second + "." + cases[i].expected + "(" + first + ")"), 1) << "case " << i;
      EXPECT_EQ(calls, 2) << "case " << i;
    } else {
      EXPECT_EQ(calls, 0) << "case " << i;
    }
  }
}

TEST_F(PhysicsTest, StaticsThatNeverMovedAreNotTestedAgainstEachOther) {
  Zone("Zone", Vec3::Zero);
  // Only 0.5 from the zone's centre, well inside the reach of 1.5, so the empty log comes from
  // neither box having moved and not from distance.
  SceneObject& resting = Box("Resting", {0.5f, 0, 0});
  world.Run(3, 0.02f);
  EXPECT_TRUE(log.empty());

  // The boxes overlapped before and still do; what changes is that one has now moved, which is
  // enough for the pair to be looked for.
  resting.GetTransform().SetPosition({0.4f, 0, 0});
  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerEnter(Resting)"), 1);
}

// The ground's top is at y 0.5 and the ball comes to rest with its centre at 1.0. Both objects
// carry a recorder, so the two views of one contact can be compared.
TEST_F(PhysicsTest, FallingSphereEntersCollisionWithAContactPointAndComesToRest) {
  SceneObject& ground = Box("Ground", Vec3::Zero, {4, 1, 4});
  world.BeginActivationBatch();
  SceneObject& ball = world.CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 3, 0});
  auto& sphere = ball.AddComponent<SphereCollider>();
  auto& body = ball.AddComponent<RigidBody>();
  auto& ballLog = ball.AddComponent<ContactRecorder>(&log, "Ball");
  world.EndActivationBatch();
  auto& groundLog = *ground.GetComponent<ContactRecorder>();

  // 150 steps are 3 s, time enough to fall the 2 units, settle and still leave more than 50 steps
  // of stay.
  world.Run(150, 0.02f);
  ASSERT_EQ(ballLog.collisionEnters.size(), 1u) << "a resting contact enters once";
  ASSERT_EQ(groundLog.collisionEnters.size(), 1u);

  const Collision& onBall = ballLog.collisionEnters[0];
  EXPECT_EQ(onBall.collider, ground.GetComponent<BoxCollider>());
  // The ground has a collider but no body, so the ball is handed null here, while the ground is
  // handed the ball's body.
  EXPECT_EQ(onBall.rigidBody, nullptr);
  ASSERT_FALSE(ballLog.enterContacts[0].empty());
  const ContactPoint& point = ballLog.enterContacts[0][0];
  EXPECT_NEAR(point.point.y, 0.5f, 0.05f);
  EXPECT_NEAR(point.point.x, 0.0f, 0.01f);
  EXPECT_NEAR(point.point.z, 0.0f, 0.01f);
  EXPECT_NEAR(point.normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
  // Negative separation means that the shapes overlap at this point.
  EXPECT_LT(point.separation, 0.0f);

  const Collision& onGround = groundLog.collisionEnters[0];
  EXPECT_EQ(onGround.collider, &sphere);
  EXPECT_EQ(onGround.rigidBody, &body);
  ASSERT_FALSE(groundLog.enterContacts[0].empty());
  // The normal is turned for the receiver and points towards the object being told: up for the
  // ball, down for the ground.
  EXPECT_NEAR(groundLog.enterContacts[0][0].normal.y, -1.0f, 1e-3f);
  EXPECT_LT(onGround.relativeVelocity.y, 0.0f) << "the ball still moves down at the step it arrives";

  EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f) << "the simulated pose is written back";
  EXPECT_GT(Count("Ball.CollisionStay(Ground)"), 50);
  EXPECT_EQ(Count("Ball.CollisionExit(Ground)"), 0);
}

TEST_F(PhysicsTest, ExtraCollidersOfABodyFollowItAsStaticShapes) {
  Box("Ground", Vec3::Zero, {10, 1, 10});
  world.BeginActivationBatch();
  SceneObject& carrier = world.CreateObject("Carrier");
  carrier.GetTransform().SetPosition({0, 3, 0});
  auto& body = carrier.AddComponent<RigidBody>();  // first: the body gets its shape as colliders join
  auto& sensor = carrier.AddComponent<SphereCollider>();
  // The trigger joins before the solid box, so taking the first collider as the body's shape would
  // show: a sphere of radius 1.5 would rest at y 2, the unit box rests at y 1.
  sensor.isTrigger = true;
  sensor.radius = 1.5f;
  carrier.AddComponent<BoxCollider>();
  world.EndActivationBatch();

  world.Run(100, 0.02f);
  EXPECT_NEAR(carrier.GetTransform().Position().y, 1.0f, 0.02f) << "the solid box, not the trigger, shapes the body";
  EXPECT_EQ(sensor.AttachedRigidBody(), &body);
  // The sensor is not part of the body's shape, so its bounds must be carried along as the body
  // falls from y 3.
  EXPECT_LT(Vec3::Distance(sensor.WorldBounds().center, carrier.GetTransform().Position()), 1e-3f);
  EXPECT_EQ(Count("Ground.TriggerEnter(Carrier)"), 1) << "the follower reports its own contacts";
  EXPECT_EQ(Count("Ground.CollisionExit(Carrier)"), 0);
}

TEST_F(PhysicsTest, ReservedPairStorageHoldsNoPairs) {
  Zone("Zone", Vec3::Zero);
  Move(Box("Mover", {0, 0, 0.2f}), {0, 0, 0.01f});
  // Read first and compared with itself, so the test does not depend on whether pairs are already
  // found before the first step.
  const std::size_t found = world.Physics().PairCount();
  world.Physics().ReservePairs(64);
  EXPECT_EQ(world.Physics().PairCount(), found);
  world.Step(0.02f);
  EXPECT_EQ(world.Physics().PairCount(), 1u);
  EXPECT_EQ(Count("Zone.TriggerEnter(Mover)"), 1);
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeverReachTheNarrowphase) {
  Physics::IgnoreLayerCollision(8, 9);
  Zone("Zone", Vec3::Zero, 9);
  // At z -0.2 the mover is deep inside the zone and five steps of 0.01 keep it there, so the
  // silence is the filter's doing.
  SceneObject& mover = Box("Mover", {0, 0, -0.2f}, Vec3::One, false, 8);
  Move(mover, {0, 0, 0.01f});
  world.Run(5, 0.02f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.Physics().PairCount(), 0u);

  mover.SetLayer(10);
  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerEnter(Mover)"), 1) << "a new layer takes its filter at the next step";
  EXPECT_EQ(world.Physics().PairCount(), 1u);

  // The pair is set as (10, 9) and read back as (9, 10): the order of the two layers does not
  // matter. The boxes still overlap, so the exit comes from the filter alone.
  Physics::IgnoreLayerCollision(10, 9);
  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerExit(Mover)"), 1) << "a pair that becomes ignored ends with an exit";
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 10));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 11));
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoStepsAndRaisesNoContacts) {
  Zone("Zone", Vec3::Zero);
  Move(Box("Mover", {0, 0, 0.2f}), {0, 0, 0.01f});
  Time::SetTimeScale(0.0f);
  world.Run(10, 0.02f);
  // The boxes overlap from the start, so the empty log shows that no step ran.
  EXPECT_EQ(world.GetTime().fixedStepCount, 0u);
  EXPECT_TRUE(log.empty());

  Time::SetTimeScale(1.0f);
  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerEnter(Mover)"), 1);
}

TEST_F(PhysicsTest, DestroyInsideOwnTriggerEnterFinishesThatPairAndDropsItsExit) {
  world.BeginActivationBatch();
  SceneObject& mover = Box("Mover", {0, 0, 0.2f});
  int destroyerCalls = 0;
  // Component order is the point here: the recorder "Mover" was added inside Box, then comes the
  // destroyer, then "MoverAfter". The first is called before the destroy and the last would come
  // after it.
  mover.AddComponent<SelfDestroyer>().calls = &destroyerCalls;
  mover.AddComponent<ContactRecorder>(&log, "MoverAfter");
  Move(mover, {0, 0, 0.01f});
  world.EndActivationBatch();
  // The plain reference must not be used once the step has destroyed the object; the Ref can still
  // be asked and then gives null.
  const Ref<SceneObject> moverRef(mover);
  Zone("Zone", Vec3::Zero);  // created second: the mover's side is called first

  world.Step(0.02f);
  EXPECT_EQ(destroyerCalls, 1);
  EXPECT_EQ(Count("Mover.TriggerEnter(Zone)"), 1) << "components before the destroyer were called";
  EXPECT_EQ(Count("MoverAfter.TriggerEnter(Zone)"), 0) << "a queued object's components get nothing";
  EXPECT_EQ(Count("Zone.TriggerEnter(Mover)"), 1) << "the other side still gets this pair's call";
  EXPECT_EQ(moverRef.Get(), nullptr);

  // Drops the lines of the first step, so whatever the next five steps write is an unwanted stay
  // or exit.
  log.clear();
  world.Run(5, 0.02f);
  EXPECT_TRUE(log.empty()) << "no exit for a pair whose collider left the physics world";
}

TEST_F(PhysicsTest, DisabledColliderDropsItsPairsAndEntersAgainWhenEnabled) {
  Zone("Zone", Vec3::Zero);
  SceneObject& mover = Box("Mover", {0, 0, 0.2f});
  // The tiny step keeps the mover inside the zone for the whole test, so leaving and entering come
  // only from the collider's switch.
  Move(mover, {0, 0, 0.001f});
  world.Step(0.02f);
  ASSERT_EQ(Count("Zone.TriggerEnter(Mover)"), 1);

  mover.GetComponent<BoxCollider>()->SetEnabled(false);
  world.Run(3, 0.02f);
  EXPECT_EQ(Count("Zone.TriggerExit(Mover)"), 0);
  EXPECT_EQ(Count("Mover.TriggerExit(Zone)"), 0);
  EXPECT_EQ(Count("Zone.TriggerStay(Mover)"), 0);

  mover.GetComponent<BoxCollider>()->SetEnabled(true);
  world.Step(0.02f);
  // Disabling made the world forget the pair without a call, so this is a second enter and not a
  // stay.
  EXPECT_EQ(Count("Zone.TriggerEnter(Mover)"), 2);
}

TEST_F(PhysicsTest, FailureInAContactCallbackEndsOnlyThatCall) {
  world.BeginActivationBatch();
  SceneObject& mover = Box("Mover", {0, 0, 0.2f});
  // The thrower sits between two recorders on one object, so "MoverAfter" shows that the
  // components behind it are still called.
  mover.AddComponent<Thrower>();
  mover.AddComponent<ContactRecorder>(&log, "MoverAfter");
  Move(mover, {0, 0, 0.01f});
  world.EndActivationBatch();
  Zone("Zone", Vec3::Zero);

  world.Step(0.02f);
  // The exception does not leave Step; its text ends up in the debug log.
  EXPECT_TRUE(Debug::Contains("contact failure"));
  EXPECT_EQ(Count("MoverAfter.TriggerEnter(Zone)"), 1);
  EXPECT_EQ(Count("Zone.TriggerEnter(Mover)"), 1);
}

TEST_F(PhysicsTest, CallbacksMayAddComponentsAndCollidersThatJoinFromTheNextStep) {
  SceneObject& zone = Zone("Zone", Vec3::Zero);
  zone.AddComponent<Spawner>().log = &log;
  Move(Box("Mover", {0, 0, 0.2f}), {0, 0, 0.01f});

  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerEnter(Mover)"), 1);
  EXPECT_EQ(Count("Late.TriggerEnter(Mover)"), 0) << "added during the call: not part of it";
  EXPECT_EQ(Count("Spawned.TriggerEnter(Mover)"), 0);

  world.Step(0.02f);
  // The pair was entered before "Late" existed, so that recorder starts with a stay. The spawned
  // zone's pair is new in this step, so it starts with an enter.
  EXPECT_EQ(Count("Late.TriggerStay(Mover)"), 1);
  EXPECT_EQ(Count("Spawned.TriggerEnter(Mover)"), 1);
}

TEST_F(PhysicsTest, TransformMoveIsSeenByTheNextStep) {
  Zone("Zone", Vec3::Zero);
  SceneObject& visitor = Box("Visitor", {10, 0, 0});
  // One step with the visitor 10 away, so the later move is a single write to an object already
  // known to the world.
  world.Step(0.02f);

  visitor.GetTransform().SetPosition(Vec3::Zero);
  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerEnter(Visitor)"), 1);

  visitor.GetTransform().SetPosition({10, 0, 0});
  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerExit(Visitor)"), 1);
}

TEST_F(PhysicsTest, ForceModesGiveTheExpectedVelocityAfterOneStep) {
  struct Case {
    ForceMode mode;
    float velocity;  // for a force of 10 on 2 kg over a 0.02 s step
  };
  // Force gives 10 / 2 * 0.02 = 0.1 and Impulse 10 / 2 = 5. The other two leave the mass out:
  // VelocityChange gives 10 at once and Acceleration 10 * 0.02 = 0.2.
  const Case cases[] = {
      {ForceMode::Force, 0.1f},
      {ForceMode::Impulse, 5.0f},
      {ForceMode::VelocityChange, 10.0f},
      {ForceMode::Acceleration, 0.2f},
  };
  std::vector<RigidBody*> bodies;
  world.BeginActivationBatch();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SceneObject& object = world.CreateObject("Body" + std::to_string(i));
    // Set 10 apart in z and pushed along x, so the spheres do not touch and each speed comes from
    // its own force alone. Gravity is off for the same reason.
    object.GetTransform().SetPosition({0, 0, 10.0f * static_cast<float>(i)});
    object.AddComponent<SphereCollider>();
    auto& body = object.AddComponent<RigidBody>();
    body.mass = 2.0f;
    body.useGravity = false;
    bodies.push_back(&body);
  }
  world.EndActivationBatch();
  for (std::size_t i = 0; i < std::size(cases); ++i) bodies[i]->AddForce({10, 0, 0}, cases[i].mode);

  world.Step(0.02f);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(bodies[i]->Velocity().x, cases[i].velocity, 1e-4f) << "mode " << static_cast<int>(cases[i].mode);
  }
  world.Step(0.02f);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(bodies[i]->Velocity().x, cases[i].velocity, 1e-4f) << "a force lasts one step only";
  }
}

TEST_F(PhysicsTest, KinematicBodyTakesMovePositionAtTheNextStep) {
  world.BeginActivationBatch();
  SceneObject& object = world.CreateObject("Platform");
  object.AddComponent<BoxCollider>();
  auto& body = object.AddComponent<RigidBody>();
  body.isKinematic = true;
  world.EndActivationBatch();

  body.MovePosition({1, 0, 0});
  body.MoveRotation(Quat::Euler(0, 90, 0));
  // The two moves only set a target; the transform keeps its old pose until the step carries them
  // out.
  EXPECT_EQ(object.GetTransform().Position(), Vec3::Zero);
  world.Step(0.02f);
  EXPECT_NEAR(object.GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_LT(Quat::Angle(object.GetTransform().Rotation(), Quat::Euler(0, 90, 0)), 0.01f);
  // One unit within a step of 0.02 s is 1 / 0.02 = 50.
  EXPECT_NEAR(body.Velocity().x, 50.0f, 0.01f) << "a kinematic body's velocity follows its moves";
}

TEST_F(PhysicsTest, TemplateCopiesJoinThePhysicsWorld) {
  SceneObject& stored = world.CreateTemplate("Stored");
  auto& box = stored.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, 2};
  // The copy's recorder keeps this log and label, so lines starting with "Copy" come from the
  // instance.
  stored.AddComponent<ContactRecorder>(&log, "Copy");
  SceneObject& mover = Box("Mover", {0, 0, 0.2f});
  Move(mover, {0, 0, 0.01f});
  world.Step(0.02f);
  EXPECT_TRUE(log.empty()) << "a template is not in the physics world";

  world.Instantiate(stored, Vec3::Zero, Quat::Identity);
  world.Step(0.02f);
  EXPECT_EQ(Count("Copy.TriggerEnter(Mover)"), 1);
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Movers"), -1);
  LayerMask::SetLayerName(8, "Movers");
  EXPECT_EQ(LayerMask::NameToLayer("Movers"), 8);
  EXPECT_EQ(LayerMask::LayerToName(8), "Movers");
  // Bits 0 and 8 give 1 + 256 = 257; the name without a layer adds no bit.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Movers", "Unknown"}), (1 << 0) | (1 << 8));

  // One past the last layer: the call logs a message and stores nothing, so the name stays
  // unknown.
  LayerMask::SetLayerName(32, "Beyond");
  EXPECT_TRUE(Debug::Contains("A layer must be between 0 and 31."));
  EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);
}

// Drives its object's body forward in every physics step, by velocity or by MovePosition.
class Driver : public Component {
 public:
  bool byVelocity = true;
  float speed = 5.0f;
  UpdatePhase Phases() const override { return UpdatePhase::Fixed; }
  void FixedUpdate() override {
    RigidBody& body = *GetComponent<RigidBody>();
    if (byVelocity) {
      // Set again in every step, so the body keeps pushing even after a wall has taken its speed.
      body.SetVelocity({0, 0, speed});
    } else {
      // Counts from where the body is now, so a blocked body does not build up an ever farther
      // target. At speed 5 this is 0.1 per step.
      body.MovePosition(body.Position() + Vector3(0, 0, speed * Time::FixedDeltaTime()));
    }
  }
};

// The player's set-up: a dynamic body without gravity that stays upright.
SceneObject& PlayerBody(World& world, CallLog& log, bool byVelocity, bool freezeRotation = true) {
  world.BeginActivationBatch();
  SceneObject& player = world.CreateObject("Player");
  player.AddComponent<BoxCollider>();
  auto& body = player.AddComponent<RigidBody>();
  body.useGravity = false;
  body.freezeRotation = freezeRotation;
  player.AddComponent<Driver>().byVelocity = byVelocity;
  player.AddComponent<ContactRecorder>(&log, "Player");
  world.EndActivationBatch();
  return player;
}

SceneObject& Wall(World& world, CallLog& log, float yaw) {
  world.BeginActivationBatch();
  SceneObject& wall = world.CreateObject("Wall");
  // With no yaw the near face lies at z 3 - 0.25 = 2.75. The shift of 0.3 in x puts the wall off
  // the player's line, so the hit is not symmetrical.
  wall.GetTransform().SetPosition({0.3f, 0, 3});
  wall.GetTransform().SetEulerAngles({0, yaw, 0});
  wall.AddComponent<BoxCollider>().size = {4, 4, 0.5f};
  wall.AddComponent<ContactRecorder>(&log, "Wall");
  world.EndActivationBatch();
  return wall;
}

TEST_F(PhysicsTest, PlayerBodyHearsOfAWallAndOfAMissileMovedByItsTransform) {
  for (const bool byVelocity : {true, false}) {
    World caseWorld;
    // The world is new for each case but the log is the fixture's, so the lines of the case before
    // must go.
    log.clear();
    SceneObject& player = PlayerBody(caseWorld, log, byVelocity);
    Wall(caseWorld, log, 0.0f);
    // Unhindered, 50 steps of 0.1 would carry the player to z 5, well past the wall.
    caseWorld.Run(50, 0.02f);
    EXPECT_EQ(Count("Player.CollisionEnter(Wall)"), 1) << byVelocity;
    EXPECT_EQ(Count("Wall.CollisionEnter(Player)"), 1) << byVelocity;
    EXPECT_LT(player.GetTransform().Position().z, 2.75f) << "held by the wall " << byVelocity;

    // The player must wait in place for the missile, so both its drive and the speed it has left
    // are taken away.
    player.GetComponent<Driver>()->SetEnabled(false);
    player.GetComponent<RigidBody>()->SetVelocity(Vec3::Zero);
    caseWorld.BeginActivationBatch();
    SceneObject& missile = caseWorld.CreateObject("Missile");
    missile.GetTransform().SetPosition(player.GetTransform().Position() + Vector3(-5, 0, 0));
    // The missile gets no body. The hit is still a collision because the player's body is dynamic.
    missile.AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    missile.AddComponent<ContactRecorder>(&log, "Missile");
    caseWorld.EndActivationBatch();
    // The boxes reach 0.5 + 0.15 = 0.65, so contact is due around the 18th move, when the gap
    // between centres is 5 - 18 * 0.25 = 0.5. Stopping at the first enter keeps the missile from
    // being pushed on through the player; 40 only bounds the loop.
    for (int frame = 0; frame < 40 && Count("Player.CollisionEnter(Missile)") == 0; ++frame) {
      missile.GetTransform().Translate({0.25f, 0, 0}, false);
      caseWorld.Step(0.02f);
    }
    EXPECT_EQ(Count("Player.CollisionEnter(Missile)"), 1) << byVelocity;
    EXPECT_EQ(Count("Missile.CollisionEnter(Player)"), 1) << byVelocity;
  }
}

TEST_F(PhysicsTest, FrozenRotationKeepsABodyUprightAgainstASlantedWall) {
  // The free body is the control: without it, a wall too weak to turn anything would let the
  // frozen case pass.
  for (const bool frozen : {true, false}) {
    World caseWorld;
    SceneObject& player = PlayerBody(caseWorld, log, true, frozen);
    Wall(caseWorld, log, 30.0f);
    caseWorld.Run(50, 0.02f);
    const float turned = Quat::Angle(player.GetTransform().Rotation(), Quat::Identity);
    if (frozen) {
      EXPECT_LT(turned, 0.01f);
    } else {
      EXPECT_GT(turned, 1.0f) << "the wall does turn a free body";
    }
  }
}

// Pauses the game when something enters its object.
class Pauser : public Component {
 public:
  // Changes the scale while the step's contacts are being handed out, that is, in the middle of a
  // frame that may still have steps to run.
  void OnTriggerEnter(Collider&) override { Time::SetTimeScale(0.0f); }
};

TEST_F(PhysicsTest, PauseInsideTheFirstOfTwoStepsOfAFrameDropsTheSecond) {
  Zone("Zone", Vec3::Zero).AddComponent<Pauser>();
  Move(Box("Visitor", {0, 0, 0.2f}), {0, 0, 0.001f});
  world.Step(0.04f);
  EXPECT_EQ(world.GetTime().fixedStepCount, 1u);
  EXPECT_EQ(Count("Zone.TriggerEnter(Visitor)"), 1);

  world.Run(3, 0.04f);
  EXPECT_EQ(world.GetTime().fixedStepCount, 1u);
  Time::SetTimeScale(1.0f);
  // This frame is due one step. Time kept from the dropped step would run another and bring the
  // count to 3.
  world.Step(0.02f);
  EXPECT_EQ(world.GetTime().fixedStepCount, 2u) << "no backlog of the dropped step";
}

TEST_F(PhysicsTest, TransformWriteCancelsAPendingMoveOfTheSameKindOnly) {
  struct Case {
    const char* name;
    bool kinematic;
    void (*teleport)(Transform&);
    // True means the transform write wins, giving x 5 or a yaw of 180; false means the pending
    // move still goes through, giving x 1 or a yaw of 90.
    bool positionKept, rotationKept;  // the teleport's, over the move
  };
  const Case cases[] = {
      {"position, kinematic", true, [](Transform& t) { t.SetPosition({5, 0, 0}); }, true, false},
      {"position, dynamic", false, [](Transform& t) { t.SetPosition({5, 0, 0}); }, true, false},
      {"rotation", true, [](Transform& t) { t.SetRotation(Quat::Euler(0, 180, 0)); }, false, true},
      {"scale", true, [](Transform& t) { t.SetLocalScale({2, 2, 2}); }, false, false},
  };
  for (const Case& c : cases) {
    World caseWorld;
    caseWorld.BeginActivationBatch();
    SceneObject& object = caseWorld.CreateObject("Player");
    object.AddComponent<BoxCollider>();
    auto& body = object.AddComponent<RigidBody>();
    body.isKinematic = c.kinematic;
    body.useGravity = false;
    caseWorld.EndActivationBatch();
    caseWorld.Step(0.02f);

    body.MovePosition({1, 0, 0});
    body.MoveRotation(Quat::Euler(0, 90, 0));
    // Written after both moves were asked for and before the step that would carry them out. A
    // scale write cancels neither of them.
    c.teleport(object.GetTransform());
    caseWorld.Step(0.02f);
    const Transform& transform = object.GetTransform();
    EXPECT_NEAR(transform.Position().x, c.positionKept ? 5.0f : 1.0f, 1e-4f) << c.name;
    EXPECT_LT(Quat::Angle(transform.Rotation(), c.rotationKept ? Quat::Euler(0, 180, 0) : Quat::Euler(0, 90, 0)), 0.01f)
        << c.name;
  }
}

TEST_F(PhysicsTest, ColliderThatLeavesAndComesBackBetweenTwoStepsEntersAgain) {
  const struct {
    const char* name;
    void (*leave)(SceneObject&);
    void (*comeBack)(SceneObject&);
  } cases[] = {
      {"collider disabled", [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); },
       [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"object deactivated", [](SceneObject& o) { o.SetActive(false); }, [](SceneObject& o) { o.SetActive(true); }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string zone = "Zone" + std::to_string(i);
    const std::string visitorName = "Visitor" + std::to_string(i);
    const Vector3 base(10.0f * static_cast<float>(i), 0, 0);
    Zone(zone, base);
    SceneObject& visitor = Box(visitorName, base + Vector3(0, 0, 0.2f));
    Move(visitor, {0, 0, 0.001f});
    // Two steps give one enter and one stay, the counts that the checks below build on.
    world.Run(2, 0.02f);
    ASSERT_EQ(Count(zone + ".TriggerStay(" + visitorName + ")"), 1) << c.name;

    // No step runs between leaving and coming back, so the pair is present in two steps in a row.
    // Comparing the pair lists alone would call that a stay.
    c.leave(visitor);
    c.comeBack(visitor);
    world.Step(0.02f);
    EXPECT_EQ(Count(zone + ".TriggerEnter(" + visitorName + ")"), 2) << c.name;
    EXPECT_EQ(Count(visitorName + ".TriggerEnter(" + zone + ")"), 2) << c.name;
    EXPECT_EQ(Count(zone + ".TriggerStay(" + visitorName + ")"), 1) << "no silent stay: " << c.name;
    EXPECT_EQ(Count(zone + ".TriggerExit(" + visitorName + ")"), 0) << c.name;
  }
}

// Hides its own object when something enters it, as a collected pickup does.
class Hider : public Component {
 public:
  void OnTriggerEnter(Collider&) override { Owner().SetActive(false); }
};

// Goes further than a queued destroy, after which the other side still hears of the pair:
// deactivating the zone also takes away the visitor's call.
TEST_F(PhysicsTest, ZoneThatHidesItselfEndsThatPairsCallsAtOnce) {
  world.BeginActivationBatch();
  SceneObject& zone = Zone("Zone", Vec3::Zero);
  zone.AddComponent<Hider>();
  zone.AddComponent<ContactRecorder>(&log, "ZoneAfter");
  world.EndActivationBatch();
  SceneObject& visitor = Box("Visitor", {0, 0, 0.2f});  // created second: the zone's side is called first
  Move(visitor, {0, 0, 0.001f});

  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerEnter(Visitor)"), 1) << "components before the hider were called";
  EXPECT_EQ(Count("ZoneAfter.TriggerEnter(Visitor)"), 0);
  EXPECT_EQ(Count("Visitor.TriggerEnter(Zone)"), 0) << "the pair left the physics world with the zone";
  world.Run(3, 0.02f);
  // The single line is the enter written by the recorder ahead of the hider.
  EXPECT_EQ(log.size(), 1u) << "no exit and no stay afterwards";

  zone.SetActive(true);
  world.Step(0.02f);
  EXPECT_EQ(Count("Zone.TriggerEnter(Visitor)"), 2) << "shown again: a new contact";
}

// Each writes "<label>.<Hook>" for one trigger hook and one collision hook, of
// different phases, so that a call reaching the wrong component or the wrong
// hook shows.
class HookWriter : public Component {
 public:
  HookWriter(CallLog* log, std::string label) : log_(log), label_(std::move(label)) {}

 protected:
  void Write(const char* hook) { log_->push_back(label_ + "." + hook); }

 private:
  CallLog* log_;
  std::string label_;
};

class StayAndEnter : public HookWriter {
 public:
  using HookWriter::HookWriter;
  void OnTriggerStay(Collider&) override { Write("TriggerStay"); }
  void OnCollisionEnter(const Collision&) override { Write("CollisionEnter"); }
};

class EnterAndExit : public HookWriter {
 public:
  using HookWriter::HookWriter;
  void OnTriggerEnter(Collider&) override { Write("TriggerEnter"); }
  void OnCollisionExit(const Collision&) override { Write("CollisionExit"); }
};

// Overrides nothing itself, so it hears its hooks only if those of a base class count as well.
class InheritsEnterAndExit : public EnterAndExit {
 public:
  using EnterAndExit::EnterAndExit;
};

// Private overrides are still reached by a virtual call through Component, so access must not make
// a component look silent.
class PrivateExitAndStay : public HookWriter {
 public:
  using HookWriter::HookWriter;

 private:
  void OnTriggerExit(Collider&) override { Write("TriggerExit"); }
  void OnCollisionStay(const Collision&) override { Write("CollisionStay"); }
};

class Silent : public Component {};

TEST(ContactHookTest, OnlyComponentsWhoseClassOverridesAHookHearItInComponentOrder) {
  struct Case {
    bool trigger;
    // The whole log expected from the step of that name, so extra calls and a wrong order fail as
    // well as missing ones.
    CallLog enter, stay, exit;
  };
  const Case cases[] = {
      {true, {"B.TriggerEnter", "C.TriggerEnter"}, {"A1.TriggerStay", "A2.TriggerStay"}, {"D.TriggerExit"}},
      {false, {"A1.CollisionEnter", "A2.CollisionEnter"}, {"D.CollisionStay"}, {"B.CollisionExit", "C.CollisionExit"}},
  };
  for (const Case& c : cases) {
    World world;
    CallLog log;
    // Clears before the step and returns a copy, so each result holds the calls of that one step.
    const auto step = [&] {
      log.clear();
      world.Step(0.02f);
      return log;
    };
    // The visitor, which hears nothing, comes first: its side is the one skipped.
    world.BeginActivationBatch();
    SceneObject& visitor = world.CreateObject("Visitor");
    visitor.GetTransform().SetPosition({0, 10, 0});
    visitor.AddComponent<BoxCollider>();
    // Two solid boxes without a dynamic body raise nothing, so the collision case needs one; the
    // trigger case does without.
    if (!c.trigger) visitor.AddComponent<RigidBody>();
    SceneObject& ground = world.CreateObject("Ground");
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {4, 1, 4};
    box.isTrigger = c.trigger;
    ground.AddComponent<StayAndEnter>(&log, "A1");
    ground.AddComponent<EnterAndExit>(&log, "B");
    // Sits among the listeners, so a call handed to the wrong neighbour would shift the labels in
    // the log.
    ground.AddComponent<Silent>();
    ground.AddComponent<PrivateExitAndStay>(&log, "D");
    ground.AddComponent<InheritsEnterAndExit>(&log, "C");
    ground.AddComponent<StayAndEnter>(&log, "A2");
    world.EndActivationBatch();
    EXPECT_EQ(step(), CallLog{});

    // The half heights add up to 1, so a centre at 0.99 sinks the visitor 0.01 into the ground.
    visitor.GetTransform().SetPosition({0, 0.99f, 0});  // resting on the ground
    EXPECT_EQ(step(), c.enter) << "trigger: " << c.trigger;
    EXPECT_EQ(step(), c.stay) << "trigger: " << c.trigger;
    visitor.GetTransform().SetPosition({0, 10, 0});
    EXPECT_EQ(step(), c.exit) << "trigger: " << c.trigger;
  }
}

// A small scene of falling, rolling and pushed bodies, hashed after `frames`.
std::uint64_t RunScene(float startShift, int frames) {
  World world;
  world.BeginActivationBatch();
  SceneObject& ground = world.CreateObject("Ground");
  ground.AddComponent<BoxCollider>().size = {20, 1, 20};
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 5; ++i) {
    SceneObject& ball = world.CreateObject("Ball");
    // Spaced 0.6 apart, less than a ball's width, and each one unit higher than the last, so the
    // balls land on and against each other. The shift moves only the balls.
    ball.GetTransform().SetPosition({static_cast<float>(i) * 0.6f + startShift, 2.0f + static_cast<float>(i), 0});
    ball.AddComponent<SphereCollider>();
    auto& body = ball.AddComponent<RigidBody>();
    // The x speeds run from 1 for the first ball down to -1 for the last, which drives the row
    // together.
    body.SetVelocity({1.0f - static_cast<float>(i) * 0.5f, 0, 0.3f});
    bodies.push_back(&body);
  }
  SceneObject& pusher = world.CreateObject("Pusher");
  pusher.GetTransform().SetPosition({-4, 1, 0});
  pusher.AddComponent<BoxCollider>().size = {1, 1, 3};
  auto& pusherBody = pusher.AddComponent<RigidBody>();
  pusherBody.isKinematic = true;
  bodies.push_back(&pusherBody);
  world.EndActivationBatch();

  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](float value) {
    std::uint32_t bits;
    // Takes the exact bits, so even the smallest difference counts and 0.0 differs from -0.0.
    // Copying avoids reading a float through an integer pointer, which the language does not
    // allow.
    std::memcpy(&bits, &value, sizeof bits);
    // Each value is mixed in before the multiply, so the order of the values matters. The unsigned
    // product may wrap round.
    hash = (hash ^ bits) * 1099511628211ull;
  };
  for (int frame = 0; frame < frames; ++frame) {
    // A frame of 1/60 s is shorter than a step, so about one frame in six runs none; the same
    // target is then simply set again. The 180 frames of the test make about 150 steps.
    pusherBody.MovePosition(pusher.GetTransform().Position() + Vector3(0.05f, 0, 0));
    world.Step(1.0f / 60.0f);
  }
  for (RigidBody* body : bodies) {
    const Vector3 p = body->Position();
    const Quaternion q = body->Rotation();
    const Vector3 v = body->Velocity();
    for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z}) mix(value);
  }
  return hash;
}

TEST(PhysicsDeterminismTest, SameSceneGivesTheSameStateHash) {
  const std::uint64_t first = RunScene(0.0f, 180);
  // Each call builds its world anew, so anything carried over from the first run would show up as
  // a different hash.
  EXPECT_EQ(RunScene(0.0f, 180), first);
  EXPECT_NE(RunScene(0.001f, 180), first) << "the hash sees the simulated state";
}

}  // namespace
