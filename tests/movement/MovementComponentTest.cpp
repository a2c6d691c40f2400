/*
 * Checks the movement component and the state rules of its modes. A recording mode writes its
 * hooks to a log, which shows the order of init, start, update, pause, resume and end, both when
 * driven directly and through the component. Other tests cover delayed starts, speed changes,
 * typed lookup, switching, the animation flag, copies of templates, turning and reading from level
 * data. Most of them build a mover with one mode, step the world and compare the result; turns
 * take effect only while the movement runs, so those tests step once first.
 */
#include "MovementFixture.h"

#include "ec/AnimationComponent.h"
#include "engine/presentation/Animator.h"
#include "ec/Entity.h"

#include "movement/DirectionalForwardMovementMode.h"
#include "movement/SplineMovementMode.h"
#include "utility/InvalidCastException.h"
#include "movement/BobblingMovementMode.h"
#include "engine/serialization/SceneReader.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace GameFramework::EC;
using movementtest::kFrame;

namespace {

// Writes each hook it runs into a shared log.
class RecordingMode : public MovementMode {
 public:
  // The log is not owned and must outlive the mode. A clone copies the pointer and so writes to
  // the same log.
  explicit RecordingMode(std::string* log) : log(log) {}
  std::unique_ptr<MovementMode> Clone() const override { return std::make_unique<RecordingMode>(*this); }

 protected:
  void OnInit() override { *log += "Init "; }
  void OnStart() override { *log += "Start "; }
  void OnPause() override { *log += "Pause "; }
  void OnResume() override { *log += "Resume "; }
  void OnUpdate(float) override { *log += "Update "; }
  void OnEnd() override { *log += "End "; }

 private:
  std::string* log;
};

constexpr const char* kStartWarning =
    "StartMovement was called but a movement was already taking place. Please call EndMovement first to end the "
    "previous movement.";

// One row is a string of operations and the state it must leave. The hooks column omits the
// leading Init, which the test adds.
struct LifecycleCase {
  const char* name;
  const char* operations;  // S start, P start paused, p pause, r resume, u update, e end
  const char* hooks;
  bool inProgress;
  bool canMove;
  const char* warning;  // the one warning expected, or none
  int completions;
};

// Drives a mode without a component, so the rules tested here are those of the mode itself.
class MovementModeLifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(MovementModeLifecycleTest, FollowsTheStateTable) {
  const LifecycleCase c = GetParam();
  Debug::Clear();
  World world;
  std::string log;
  RecordingMode mode(&log);
  int completions = 0;
  // Runs the Init hook and hands over the completion callback, which an end calls only if a
  // movement was in progress.
  mode.InitMovement(world.CreateObject("Mover"), [&] { ++completions; }, UpdateMode::Normal, nullptr);
  for (const char* op = c.operations; *op; ++op) {
    switch (*op) {
      case 'S': mode.StartMovement(false); break;
      case 'P': mode.StartMovement(true); break;
      case 'p': mode.PauseMovement(); break;
      case 'r': mode.ResumeMovement(); break;
      case 'u': mode.UpdateMovement(kFrame); break;
      case 'e': mode.EndMovement(); break;
    }
  }
  EXPECT_EQ(log, std::string("Init ") + c.hooks);
  EXPECT_EQ(mode.IsMovementInProgress(), c.inProgress);
  EXPECT_EQ(mode.CanMove(), c.canMove);
  EXPECT_EQ(completions, c.completions);
  // Asserted before the entry is read, as indexing an empty log would be undefined behaviour. The
  // count also catches extra warnings.
  ASSERT_EQ(Debug::Entries().size(), c.warning ? 1u : 0u);
  if (c.warning) {
    EXPECT_EQ(Debug::Entries()[0].text, c.warning);
  }
}

// Being in progress and being able to move are separate flags. A second start runs no hook and
// warns, yet still sets whether the mode can move: "SpS" ends able to move without a Resume hook,
// "SP" ends unable to. Ending leaves the flag alone, so "Spe" stays unable to move, and pausing
// twice runs the Pause hook twice without a warning.
INSTANTIATE_TEST_SUITE_P(
    States, MovementModeLifecycleTest,
    ::testing::Values(
        LifecycleCase{"Start", "Su", "Start Update ", true, true, nullptr, 0},
        LifecycleCase{"StartPaused", "Pu", "Start ", true, false, nullptr, 0},
        LifecycleCase{"PauseIdle", "p", "", false, true, "PauseMovement was called but there was no movement taking place.", 0},
        LifecycleCase{"ResumeIdle", "r", "", false, true, "ResumeMovement was called but there was no movement taking place.", 0},
        LifecycleCase{"EndIdle", "e", "", false, true, "EndMovement was called but no movement was in progress..", 0},
        LifecycleCase{"PauseThenResume", "Spuru", "Start Pause Resume Update ", true, true, nullptr, 0},
        LifecycleCase{"PauseTwice", "Spp", "Start Pause Pause ", true, false, nullptr, 0},
        LifecycleCase{"StartWhileRunning", "SS", "Start ", true, true, kStartWarning, 0},
        LifecycleCase{"StartPausedWhileRunning", "SP", "Start ", true, false, kStartWarning, 0},
        LifecycleCase{"StartWhilePausedResumes", "SpS", "Start Pause ", true, true, kStartWarning, 0},
        LifecycleCase{"End", "Se", "Start End ", false, true, nullptr, 1},
        LifecycleCase{"EndWhilePausedKeepsCanMove", "Spe", "Start Pause End ", false, false, nullptr, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class MovementComponentTest : public movementtest::MovementFixture {
 protected:
  std::string log;
};

// The frame between the two counts is left open: a delay of 0.5 s may end in the fifth or sixth
// frame's sum because 0.1 is not exact in floating point, so the start is checked after 5 and
// after 7 frames.
struct StartCase {
  const char* name;
  StartMode startMode;
  bool realtime;
  float timeScale;
  int framesNotYet;  // frames of 0.1 s after which the movement has not started
  int framesStarted; // frames after which it has (0: never within 30)
};

class MovementStartTest : public MovementComponentTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MovementStartTest, StartsAtOnceOrAfterItsDelay) {
  const StartCase c = GetParam();
  auto mode = std::make_shared<RecordingMode>(&log);
  MakeMover(mode, [&](SceneObject&, MovementComponent& movement) {
    movement.startMode = c.startMode;
    // Set for each start mode, so the OnPlay row also shows that the delay is ignored there.
    movement.time = 0.5f;
    movement.realtime = c.realtime;
  });
  // A scale of 0 stops game time while frames go on. Only the row that counts real time may still
  // start.
  Time::SetTimeScale(c.timeScale);
  world.Run(c.framesNotYet, kFrame);
  EXPECT_FALSE(mode->IsMovementInProgress());
  // Runs the rest up to the second count: 7 - 5 = 2 more frames, or 30 - 5 = 25 where the movement
  // must never start.
  world.Run((c.framesStarted ? c.framesStarted : 30) - c.framesNotYet, kFrame);
  EXPECT_EQ(mode->IsMovementInProgress(), c.framesStarted != 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, MovementStartTest,
                         ::testing::Values(StartCase{"OnPlay", StartMode::StartOnPlay, false, 1.0f, 0, 1},
                                           StartCase{"NoneStaysIdle", StartMode::None, false, 1.0f, 1, 0},
                                           StartCase{"AfterGameTime", StartMode::StartAfterTime, false, 1.0f, 5, 7},
                                           StartCase{"GameTimeWaitsWhilePaused", StartMode::StartAfterTime, false, 0.0f, 5, 0},
                                           StartCase{"RealTimeWhilePaused", StartMode::StartAfterTime, true, 0.0f, 5, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

using SpeedChange = std::pair<float, bool>;

// Each row holds changes and their inverses, interleaved: an addition is undone by its negative
// and a factor by its reciprocal.
class ModifySpeedTest : public MovementComponentTest, public ::testing::WithParamInterface<std::vector<SpeedChange>> {};

TEST_P(ModifySpeedTest, PairsUndoEachOtherInAnyOrder) {
  auto mode = std::make_shared<MovementMode>();
  mode->movementSpeed = 1.7f;
  mode->SetMovementSpeedModifier(1.3f);
  MovementComponent& movement = MakeMover(mode);
  // Additions change movementSpeed and factors change the modifier. For +3, *4, -3, *0.25 the
  // speed goes 1.7, 4.7, 1.7 and the modifier 1.3, 5.2, 1.3. On one shared number the same row
  // would end at ((1.7 + 3) * 4 - 3) * 0.25 = 3.95.
  for (const auto& [mod, add] : GetParam()) movement.ModifySpeed(mod, add);
  // A tolerance is needed because sums and reciprocals such as 1 / 0.3 are rounded.
  EXPECT_NEAR(mode->movementSpeed, 1.7f, 1e-5f);
  EXPECT_NEAR(mode->MovementSpeedModifier(), 1.3f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Orders, ModifySpeedTest,
                         ::testing::Values(std::vector<SpeedChange>{{2, true}, {-2, true}},
                                           std::vector<SpeedChange>{{2, false}, {0.5f, false}},
                                           std::vector<SpeedChange>{{3, true}, {4, false}, {-3, true}, {0.25f, false}},
                                           std::vector<SpeedChange>{{0.3f, false}, {5, true}, {1 / 0.3f, false}, {-5, true}},
                                           std::vector<SpeedChange>{{4, false}, {0.7f, false}, {0.25f, false}, {1 / 0.7f, false}},
                                           std::vector<SpeedChange>{{-0.4f, true}, {2.5f, true}, {0.4f, true}, {-2.5f, true}}));

TEST_F(MovementComponentTest, ZeroCountsAsOneAndNoModeRemembersNothing) {
  auto mode = std::make_shared<MovementMode>();
  MovementComponent& movement = MakeMover(mode);
  // A factor of 0 would wipe out the modifier, and no later factor could restore it. It is taken
  // as 1, which leaves the modifier unchanged.
  movement.ModifySpeed(0.0f, false);
  EXPECT_EQ(mode->MovementSpeedModifier(), 1.0f);
  // The same replacement applies to additions, so adding 0 raises the default speed of 1 to 2.
  movement.ModifySpeed(0.0f, true);
  EXPECT_EQ(mode->movementSpeed, 2.0f) << "0 becomes 1 in the additive form too";

  movement.SetMovementMode(nullptr);
  // With no current mode the change is lost. It is not kept for the mode set next, whose speed
  // stays 2.
  movement.ModifySpeed(3.0f, true);
  movement.SetMovementMode(mode);
  EXPECT_EQ(mode->movementSpeed, 2.0f);
}

// Looks the movement mode up as the wrong class every frame, as misused level code would.
class WrongLookup : public Component {
 public:
  Ref<MovementComponent> movement;
  int updates = 0;
  void Update() override {
    // Counted before the lookup throws, so the count shows that Update was entered on each frame.
    ++updates;
    movement->GetMovementMode<SplineMovementMode>();
  }
  UpdatePhase Phases() const override { return UpdatePhase::Frame; }
};

TEST_F(MovementComponentTest, TypedLookupRaisesOnAnotherClassWhileTheFrameGoesOn) {
  auto mode = std::make_shared<DirectionalForwardMovementMode>();
  mode->movementSpeed = 1.0f;
  MovementComponent& movement = MakeMover(mode, [](SceneObject&, MovementComponent& m) { m.startMode = StartMode::StartOnPlay; });
  EXPECT_EQ(movement.GetMovementMode<DirectionalForwardMovementMode>(), mode.get());
  // Asking for a base class succeeds too; the lookup fails only when the mode is not of the
  // requested type.
  EXPECT_EQ(movement.GetMovementMode<MovementMode>(), mode.get());
  EXPECT_THROW(movement.GetMovementMode<SplineMovementMode>(), GameFramework::Utility::InvalidCastException);

  WrongLookup& probe = world.CreateObject("Probe").AddComponent<WrongLookup>();
  probe.movement = movement;
  // The exception leaves Update on each of the three frames. The world has to log it and carry on,
  // both with later frames and with the other objects.
  world.Run(3, kFrame);
  EXPECT_EQ(probe.updates, 3);
  // Three entries and not four: the throw caught by the test above never reaches the log.
  EXPECT_EQ(Debug::Count("Specified cast is not valid: the current movement mode of Mover is not a "
                         "GameFramework.EC.SplineMovementMode."),
            3);
  EXPECT_NEAR(MoverTransform().Position().z, 0.3f, 1e-4f) << "the mover still moves in the same frames";

  movement.SetMovementMode(nullptr);
  // No mode at all gives null instead of an exception, whatever type is asked for.
  EXPECT_EQ(movement.GetMovementMode<SplineMovementMode>(), nullptr);
}

TEST_F(MovementComponentTest, SwitchingEndsReinitialisesAndStarts) {
  auto mode = std::make_shared<RecordingMode>(&log);
  MovementComponent& movement = MakeMover(mode, [](SceneObject&, MovementComponent& m) { m.startMode = StartMode::StartOnPlay; });
  world.Step(kFrame);
  ASSERT_EQ(log, "Init Start Update ");

  // Switching to the index already in use is not a no-op: the running mode ends, which raises one
  // completion, and is then initialised and started again.
  movement.SwitchMovementMode(0);
  EXPECT_EQ(log, "Init Start Update End Init Start ");
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(mode->IsMovementInProgress());

  // The list has one element, so index 1 is out of range. The movement ends, but the current mode
  // stays selected.
  movement.SwitchMovementMode(1);
  EXPECT_EQ(log, "Init Start Update End Init Start End ") << "an invalid index only ends the movement";
  EXPECT_EQ(movement.CurrentMovementMode(), mode.get());

  // An empty slot is a valid index, unlike one past the end: the switch goes through and leaves no
  // current mode.
  movement.movementModes.push_back(nullptr);
  movement.SwitchMovementMode(1);
  EXPECT_EQ(movement.CurrentMovementMode(), nullptr);
  EXPECT_EQ(movement.SelectedMovementMode(), 1);
  // Passes if a frame with no current mode runs without a crash.
  world.Step(kFrame);
}

TEST_F(MovementComponentTest, ACompletionHandlerMaySwitchAwayFromTheEndingMode) {
  auto first = std::make_shared<RecordingMode>(&log);
  auto second = std::make_shared<RecordingMode>(&log);
  MovementComponent& movement = MakeMover(first, [&](SceneObject&, MovementComponent& m) {
    // Replaces the list, so first is the current mode without being an element of it.
    m.movementModes = {second};
    m.startMode = StartMode::StartOnPlay;
  });
  world.Step(kFrame);
  // The handler runs inside EndMove, while first is still ending. The condition limits the switch
  // to the end of first, so a later end of second would not restart it.
  movement.onMoveCompleteDelegate.Subscribe([&] {
    if (movement.CurrentMovementMode() == first.get()) movement.SwitchMovementMode(0);
  });
  movement.EndMove();
  first.reset();  // only the component keeps the ended mode now
  world.Step(kFrame);
  EXPECT_EQ(movement.CurrentMovementMode(), second.get());
  // A single End shows that the switch does not end first a second time, and the last Update
  // belongs to second.
  EXPECT_EQ(log, "Init Start Update End Init Start Update ");
}

class MovementAnimationTest : public MovementComponentTest {
 protected:
  // Builds a mover with an animator and keeps a pointer to it, so Moving may be called only after
  // this. The dynamic flag chooses whether the animation follows the speed on updates or only the
  // requests.
  MovementComponent& Start(float speed, bool dynamic) {
    auto mode = std::make_shared<MovementMode>();
    mode->movementSpeed = speed;
    return MakeMover(mode, [&](SceneObject& object, MovementComponent& movement) {
      animator = &object.AddComponent<Animator>();
      object.AddComponent<AnimationComponent>();
      movement.updateAnimationDynamic = dynamic;
      movement.startMode = StartMode::StartOnPlay;
    });
  }
  bool Moving() const { return animator->GetBool("Moving"); }

  Animator* animator = nullptr;
};

TEST_F(MovementAnimationTest, RequestsSetTheStateEvenWhenTheModeOnlyWarns) {
  MovementComponent& movement = Start(1.0f, false);
  world.Step(kFrame);
  EXPECT_TRUE(Moving());
  movement.PauseMove();
  EXPECT_FALSE(Moving());
  movement.ResumeMove();
  EXPECT_TRUE(Moving());
  movement.EndMove();
  EXPECT_FALSE(Moving());
  movement.EndMove();
  EXPECT_EQ(Debug::Count("EndMovement was called but no movement was in progress.."), 1);
  EXPECT_EQ(completions, 1) << "an idle end raises no notice";
  // Nothing is in progress here, so the mode only warns, but the component still sets the flag
  // from the request.
  movement.ResumeMove();
  EXPECT_TRUE(Moving());
}

TEST_F(MovementAnimationTest, DynamicSyncFollowsTheBaseSpeedOnEveryUpdate) {
  MovementComponent& movement = Start(0.0f, true);
  world.Step(kFrame);
  EXPECT_FALSE(Moving()) << "speed 0 idles even while running";
  // Raises the speed from 0 to 2. Pausing then clears the flag at once, and the next update sets
  // it again, because the dynamic form looks at the speed and not at the pause.
  movement.ModifySpeed(2.0f, true);
  movement.PauseMove();
  EXPECT_FALSE(Moving());
  world.Step(kFrame);
  EXPECT_TRUE(Moving()) << "a non-zero speed shows Moving on the next update, paused or not";
}

TEST_F(MovementComponentTest, CopiesOfATemplateMoveOnTheirOwnModes) {
  SceneObject& original = world.CreateTemplate("Soldier");
  original.AddComponent<Entity>();
  auto& movement = original.AddComponent<MovementComponent>();
  auto mode = std::make_shared<DirectionalForwardMovementMode>();
  mode->movementSpeed = 3.0f;
  // The current mode is the second list element. Copying has to keep that link and must not clone
  // the mode twice.
  movement.movementModes = {std::make_shared<MovementMode>(), mode};
  movement.SetMovementMode(mode);
  movement.startMode = StartMode::StartOnPlay;

  SceneObject& first = world.Instantiate(original, Vector3(0, 0, 0), Quat::Identity);
  // Turned by 90 degrees, so its forward axis is x: 3 units in one second take it from 5 to 8.
  SceneObject& second = world.Instantiate(original, Vector3(5, 0, 0), Quat::Euler(0, 90, 0));
  world.Run(10, kFrame);
  EXPECT_NEAR(Vec3::Distance(first.GetTransform().Position(), Vector3(0, 0, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(second.GetTransform().Position(), Vector3(8, 0, 0)), 0.0f, 1e-4f);
  // Had the copies shared the template's mode, starting them would have put this one in progress.
  EXPECT_FALSE(mode->IsMovementInProgress()) << "the template's own mode is never started";

  auto* copy = first.GetComponent<MovementComponent>();
  auto* copiedMode = copy->GetMovementMode<DirectionalForwardMovementMode>();
  ASSERT_NE(copiedMode, nullptr);
  // Each copy needs its own mode object, since the mode holds running state such as its speed and
  // whether it is in progress.
  EXPECT_NE(copiedMode, mode.get());
  EXPECT_EQ(copy->movementModes[1].get(), copiedMode) << "the current mode stays its list element";
  // The switch must pick from the copy's own list, not from the template's.
  copy->SwitchMovementMode(0);
  EXPECT_EQ(copy->CurrentMovementMode(), copy->movementModes[0].get());
}

// Without vertical look the height is dropped first: (3, 4, 0) becomes (3, 0, 0) and so (1, 0, 0).
// With it, the length 5 gives (0.6, 0.8, 0). A target straight above, or at the mover's own place,
// leaves no direction to face.
struct TurnCase {
  const char* name;
  Vector3 target;
  bool verticalLook;
  Vector3 expectedForward;  // zero: the rotation stays as it was
};

class TurnTowardsTest : public MovementComponentTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTowardsTest, FacesTheTargetOrKeepsTheRotation) {
  const TurnCase c = GetParam();
  auto mode = std::make_shared<MovementMode>();
  MovementComponent& movement = MakeMover(mode, [](SceneObject&, MovementComponent& m) { m.startMode = StartMode::StartOnPlay; });
  world.Step(kFrame);
  // Not the identity, so that a kept rotation can be told from one that was reset.
  const Quaternion before = Quat::Euler(0, 30, 0);
  MoverTransform().SetRotation(before);
  SceneObject& target = world.CreateObject("Target");
  target.GetTransform().SetPosition(c.target);
  movement.TurnTowards(&target, c.verticalLook);
  // A forward axis has length 1, so the zero vector is free to mark the rows where nothing may
  // turn.
  if (c.expectedForward == Vec3::Zero) {
    EXPECT_NEAR(Quat::Angle(MoverTransform().Rotation(), before), 0.0f, 1e-3f);
  } else {
    EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), c.expectedForward), 0.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, TurnTowardsTest,
                         ::testing::Values(TurnCase{"YawsOnly", {3, 4, 0}, false, {1, 0, 0}},
                                           TurnCase{"VerticalLook", {3, 4, 0}, true, {0.6f, 0.8f, 0}},
                                           TurnCase{"StraightAboveKeepsTheRotation", {0, 5, 0}, false, {0, 0, 0}},
                                           TurnCase{"OnItselfKeepsTheRotation", {0, 0, 0}, true, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementComponentTest, TurnsApplyOnlyWhileRunningAboutTheLocalAxis) {
  auto mode = std::make_shared<MovementMode>();
  MovementComponent& movement = MakeMover(mode, [](SceneObject&, MovementComponent& m) { m.startMode = StartMode::StartOnPlay; });
  world.Step(kFrame);
  MoverTransform().SetRotation(Quat::Euler(0, 0, 90));
  // About the world's right the same turn would pitch the forward axis down to (0, -1, 0), so the
  // result tells the two apart.
  movement.TurnBy(90, Vec3::Right);
  // About the object's own right, which the roll has turned to world up: a yaw to the right.
  EXPECT_NEAR(Vec3::Distance(MoverTransform().Forward(), Vector3(1, 0, 0)), 0.0f, 1e-4f);

  const Quaternion before = MoverTransform().Rotation();
  // While paused, both kinds of turn must be ignored. The target lies off to the side of the
  // current forward axis, so an applied turn would show.
  movement.PauseMove();
  movement.TurnBy(90, Vec3::Up);
  SceneObject& target = world.CreateObject("Target");
  target.GetTransform().SetPosition({0, 0, -5});
  movement.TurnTowards(&target, false);
  EXPECT_NEAR(Quat::Angle(MoverTransform().Rotation(), before), 0.0f, 1e-3f);
}

}  // namespace

namespace {

// The modes are held by pointer: a file names each one's class, and the force
// mode is its number.
TEST(MovementComponentFileTest, ModesReadBackAsTheirClassesWithTheirSettings) {
  World world;
  world.BeginActivationBatch();  // the fields as read, before any hook
  SceneReader reader;
  // Checks the text before anything is built. The first error is read only if the check fails, so
  // front() is not called on an empty list.
  ASSERT_TRUE(reader.Check(R"({"objects": [{"id": 1, "name": "Mover", "components": [
      {"type": "GameFramework.EC.MovementComponent", "fields": {"startMode": "StartAfterTime", "time": 2,
       "movementModes": [{"$type": "GameFramework.EC.DirectionalForwardMovementMode", "movementSpeed": 3,
                          "useRigidbody": true, "useForce": true, "forceMode": 2}, null],
       "movementMode": {"$type": "GameFramework.EC.BobblingMovementMode", "bobAmount": 0.5}}}]}]})",
                           "mover.json"))
      << reader.Errors().front();
  reader.Build(world);
  const MovementComponent& movement = *world.Find("Mover")->GetComponent<MovementComponent>();
  EXPECT_EQ(movement.startMode, StartMode::StartAfterTime);
  EXPECT_EQ(movement.time, 2.0f);
  // The null entry must keep its slot, because modes are chosen by index.
  ASSERT_EQ(movement.movementModes.size(), 2u);
  const auto* forward = dynamic_cast<const DirectionalForwardMovementMode*>(movement.movementModes[0].get());
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(forward->movementSpeed, 3.0f);
  EXPECT_TRUE(forward->useForce);
  // Level data stores the number 2, and the reader has to turn it into the enum value.
  EXPECT_EQ(forward->forceMode, ForceMode::VelocityChange);
  EXPECT_EQ(movement.movementModes[1], nullptr);
  // The current mode was written separately from the list, so it need not be one of its elements.
  const auto* bobbing = dynamic_cast<const BobblingMovementMode*>(movement.CurrentMovementMode());
  ASSERT_NE(bobbing, nullptr);
  EXPECT_EQ(bobbing->bobAmount, 0.5f);
}

}  // namespace
