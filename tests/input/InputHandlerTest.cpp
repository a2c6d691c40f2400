/*
 * Drives an InputHandler with real Dragging and Swiping detectors and checks what their events do
 * to target objects. SetUp opens an activation batch, each test then adds its InputInfo entries,
 * and Begin closes the batch and runs frame 1, in which the handler initialises from those
 * entries. Targets and infos therefore have to be complete before Begin, and scripted gestures
 * start at frame 2 or later. From there input flows from the script through a detector and the
 * handler's mappings to a target's transform or movement mode.
 */
#include "input/Dragging.h"
#include "input/InputHandler.h"
#include "input/Swiping.h"

#include "InputFixture.h"

#include "ec/Entity.h"
#include "engine/core/Math.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"
#include "utility/ArgumentOutOfRangeException.h"

#include <functional>
#include <memory>
#include <vector>

using namespace GameFramework::InputFramework;
using GameFramework::EC::DirectionalForwardMovementMode;
using GameFramework::EC::MovementComponent;
using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;

namespace inputtest {
namespace {

// One pixel of finger movement with the Dragging defaults on 1080 pixels.
constexpr float kUnitsPerPixel = 30.0f / (0.33f * 1080.0f);

// Pairs an effect with the input axis that triggers it; these two helpers keep the mapping lists
// in the tests short.
AxisCorelationDict Horizontal(AxisInfo info) { return {InputAxis::Horizontal, info}; }
AxisCorelationDict Vertical(AxisInfo info) { return {InputAxis::Vertical, info}; }

// Builds a mapping driven by the movement since the previous frame. `low` and `high` bound the
// resulting value of the target, not the size of a single step.
AxisInfo Delta(EffectMode effect, Axis axis, float low, float high) {
  AxisInfo info;
  info.useDelta = true;
  info.effect = effect;
  info.effectAxis = axis;
  info.rangeLimit = {low, high};
  return info;
}

// Builds a mapping driven by the direction of a drag or swipe. It leaves `useDelta` and the range
// at their defaults.
AxisInfo Direction(EffectMode effect, Axis axis) {
  AxisInfo info;
  info.effect = effect;
  info.effectAxis = axis;
  return info;
}

// Signed angle in degrees around the up axis between the world's forward and the transform's
// forward, so a turn to the right is positive. Unlike a raw Euler angle it shows -90 as -90 and
// not as 270.
float Yaw(const engine::Transform& transform) {
  return engine::Vec3::SignedAngle(engine::Vec3::Forward, transform.Forward(), engine::Vec3::Up);
}

// Runs a function in its frame update, for calls that come from level code.
class Caller final : public engine::Component {
 public:
  // Must be set before the first frame in which the component updates, since calling an empty
  // std::function throws std::bad_function_call.
  std::function<void()> call;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }
  void Update() override { call(); }
};

// The detectors on an object of their own, the handler on another, so that
// the handler's object can be switched off while the detectors keep running.
class InputHandlerTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // Holds back the activation hooks until Begin, so that the handler does not initialise before
    // the test has filled its list of infos.
    world.BeginActivationBatch();
    engine::SceneObject& detectors = world.CreateObject("Detectors");
    dragging = &detectors.AddComponent<Dragging>();
    swiping = &detectors.AddComponent<Swiping>();
    handlerObject = &world.CreateObject("Handler");
    handler = &handlerObject->AddComponent<InputHandler>();
  }

  // A target that the directional mode moves; with `speed` 0 it stays put.
  engine::SceneObject& MoverTarget(const char* name = "Player", float speed = 0.0f) {
    engine::SceneObject& object = world.CreateObject(name);
    object.AddComponent<GameFramework::EC::Entity>();
    auto& movement = object.AddComponent<MovementComponent>();
    auto mode = std::make_shared<DirectionalForwardMovementMode>();
    // The tests write and read the mode's direction vector themselves, so it works from a custom
    // direction.
    mode->customDirection = true;
    mode->movementSpeed = speed;
    movement.movementModes.push_back(mode);
    movement.SetMovementMode(mode);
    // The movement runs from the start, without a test having to call StartMove.
    movement.startMode = GameFramework::EC::StartMode::StartOnPlay;
    return object;
  }

  // Callers that change the returned info do so in the same statement, before another entry is
  // appended to the list.
  InputInfo& AddInfo(InputMode& detector, engine::SceneObject& target, std::vector<AxisCorelationDict> mappings) {
    InputInfo& info = handler->inputInfos.emplace_back();
    // Makes the info accept input as soon as it is initialised; tests that want another selection
    // switch it after Begin.
    info.activateOnInit = true;
    info.target = target;
    info.childTargetSceneObjectName = "";
    info.currentInputMode = detector;
    info.inputAxisCorelation = std::move(mappings);
    return info;
  }

  // Ends the set-up: hooks run, and the first frame initialises the handler.
  void Begin() {
    world.EndActivationBatch();
    StepTo(1);
  }

  // Only for objects made by MoverTarget: the component and the mode are dereferenced without a
  // check.
  DirectionalForwardMovementMode& ModeOf(engine::SceneObject& target) {
    return *target.GetComponent<MovementComponent>()->GetMovementMode<DirectionalForwardMovementMode>();
  }

  // A drag to the right by `pixels` per frame, from `frame` on: press, then one move per step.
  void DragRight(std::uint64_t frame, std::vector<float> steps, bool release = true) {
    // Steps are added up into absolute positions. DragRight(2, {10, 90}) presses at 500 in frame
    // 2, moves to 510 in frame 3 and to 600 in frame 4, and releases there in frame 5.
    float x = 500.0f;
    script.PointerDown(frame, {x, 300});
    for (std::size_t i = 0; i < steps.size(); ++i) script.PointerMove(frame + 1 + i, {x += steps[i], 300});
    if (release) script.PointerUp(frame + 1 + steps.size(), {x, 300});
  }

  // These pointers do not own anything; the world does. They must not be used once a test has
  // destroyed the object behind them.
  Dragging* dragging = nullptr;
  Swiping* swiping = nullptr;
  engine::SceneObject* handlerObject = nullptr;
  InputHandler* handler = nullptr;
};

TEST_F(InputHandlerTest, TenPixelDragOnA1080PixelScreenMovesTheTargetByTheWorkedExample) {
  engine::SceneObject& target = world.CreateObject("Target");
  AddInfo(*dragging, target, {Horizontal(Delta(EffectMode::Translation, Axis::X, -3, 3))});
  Begin();
  // The first 10 pixels give -0.842. The next 90 would add another -7.576 and reach -8.418, far
  // enough to hit the lower bound of -3.
  DragRight(2, {10, 90});
  StepTo(3);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, -10.0f * kUnitsPerPixel, 1e-5f);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, -0.842f, 1e-3f);
  StepTo(4);
  EXPECT_FLOAT_EQ(target.GetTransform().LocalPosition().x, -3.0f) << "never below the range";
  EXPECT_EQ(target.GetTransform().LocalPosition().y, 0.0f);
}

TEST_F(InputHandlerTest, SwitchingSelectsOneInfoAndAnIndexAtTheCountSelectsNone) {
  engine::SceneObject& first = world.CreateObject("First");
  engine::SceneObject& second = world.CreateObject("Second");
  AddInfo(*dragging, first, {Horizontal(Delta(EffectMode::Translation, Axis::X, -10, 10))});
  AddInfo(*dragging, second, {Horizontal(Delta(EffectMode::Translation, Axis::X, -10, 10))});
  Begin();
  DragRight(2, {10, 10, 10}, false);

  // Done before the press in frame 2, so the first info never sees a drag and its target has to
  // stay exactly at 0.
  handler->SwitchToInputInfo(1);
  StepTo(3);
  EXPECT_EQ(first.GetTransform().LocalPosition().x, 0.0f);
  EXPECT_LT(second.GetTransform().LocalPosition().x, 0.0f);

  const float secondX = second.GetTransform().LocalPosition().x;
  // With two infos, index 2 equals the count: everything is switched off and nothing is switched
  // on, without an exception.
  handler->SwitchToInputInfo(2);
  handler->SetInputActive(2, true);  // at the count: ignored
  // The drag goes on in frames 4 and 5, so an unchanged position means that the infos refuse
  // input, not that input has ended.
  StepTo(5);
  EXPECT_FALSE(handler->inputInfos[0].CanHandleInput());
  EXPECT_FALSE(handler->inputInfos[1].CanHandleInput());
  EXPECT_EQ(first.GetTransform().LocalPosition().x, 0.0f);
  EXPECT_EQ(second.GetTransform().LocalPosition().x, secondX);
}

TEST_F(InputHandlerTest, NegativeIndexRaisesAndTheFrameGoesOn) {
  engine::SceneObject& target = world.CreateObject("Target");
  // The infos need no mappings here, because only their active state is checked.
  AddInfo(*dragging, target, {});
  AddInfo(*dragging, target, {});
  Begin();
  EXPECT_THROW(handler->SetInputActive(-1, false), GameFramework::Utility::ArgumentOutOfRangeException);
  EXPECT_THROW(handler->ResetTargetObjectTransform(-1), std::out_of_range);
  EXPECT_TRUE(handler->inputInfos[0].CanHandleInput() && handler->inputInfos[1].CanHandleInput())
      << "SetInputActive changed nothing";
  // SwitchToInputInfo has switched every info off before the index is refused.
  EXPECT_THROW(handler->SwitchToInputInfo(-1), std::out_of_range);
  EXPECT_FALSE(handler->inputInfos[0].CanHandleInput() || handler->inputInfos[1].CanHandleInput());

  // Called from level code in a frame update: logged as an error, later callbacks still run.
  bool laterRan = false;
  // The exception leaves the component's Update, so this checks how the frame loop deals with it
  // and not only what the handler throws.
  world.CreateObject("Level").AddComponent<Caller>().call = [this] { handler->SetInputActive(-3, true); };
  world.CreateObject("Later").AddComponent<Caller>().call = [&] { laterRan = true; };
  engine::Debug::Clear();
  // Exactly one frame: a second one would throw again and log a second error, which would break
  // the count below.
  StepTo(2);
  EXPECT_TRUE(laterRan);
  ASSERT_EQ(engine::Debug::Entries().size(), 1u);
  EXPECT_EQ(engine::Debug::Entries()[0].level, engine::LogLevel::Error);
  EXPECT_NE(engine::Debug::Entries()[0].text.find("index -3"), std::string::npos);
}

TEST_F(InputHandlerTest, InactiveHandlerObjectIgnoresSwipesDragsAndTheReset) {
  engine::SceneObject& target = MoverTarget();
  AxisInfo turn = Direction(EffectMode::Rotation, Axis::Y);
  // The two infos share one target, one turning it on swipes and one sliding it on drags, so the
  // unchanged position and yaw cover both detectors.
  AddInfo(*swiping, target, {Horizontal(turn)});
  AddInfo(*dragging, target, {Horizontal(Delta(EffectMode::Translation, Axis::X, -10, 10))});
  Begin();
  handlerObject->SetActive(false);
  // Moved away from the position captured in Begin, so that a reset, if it ran, would show as a
  // jump back to the origin.
  target.GetTransform().SetPosition({4, 0, 0});
  handler->ResetTargetObjectTransform(1);
  EXPECT_EQ(target.GetTransform().Position(), Vector3(4, 0, 0)) << "no reset while the handler's object is off";

  script.Touch(2, 0, engine::TouchPhase::Began, {500, 500}).Touch(3, 0, engine::TouchPhase::Moved, {600, 500});
  // The first finger also drives the pointer, so these touches form a swipe and a drag at once.
  // Neither may reach the target.
  script.Touch(4, 0, engine::TouchPhase::Moved, {700, 500}).Touch(5, 0, engine::TouchPhase::Ended, {700, 500});
  StepTo(5);
  EXPECT_EQ(target.GetTransform().Position(), Vector3(4, 0, 0));
  EXPECT_NEAR(Yaw(target.GetTransform()), 0.0f, 1e-4f);

  // The same, with the handler's object on again.
  handlerObject->SetActive(true);
  handler->ResetTargetObjectTransform(1);
  // The captured position outlived the time the object was switched off: the reset returns to the
  // origin and not to (4, 0, 0).
  EXPECT_EQ(target.GetTransform().Position(), Vector3(0, 0, 0));
  script.Touch(6, 0, engine::TouchPhase::Began, {500, 500}).Touch(7, 0, engine::TouchPhase::Moved, {600, 500});
  StepTo(7);
  EXPECT_NEAR(Yaw(target.GetTransform()), 90.0f, 1e-3f) << "a swipe right turns by a quarter";
}

TEST_F(InputHandlerTest, DirectionVectorIsZeroAfterEveryFrameWithoutADrag) {
  engine::SceneObject& target = MoverTarget();
  // The mapping writes the X part of the mode's direction vector; the mover has speed 0, so only
  // the vector changes.
  AddInfo(*dragging, target, {Horizontal(Direction(EffectMode::Translation, Axis::X))});
  Begin();
  DragRight(3, {40});  // frames: 2 idle, 3 press, 4 drag, 5 release, 6 idle
  // In the drag frame only X is replaced, by the drag direction 1, and Z keeps the 1 set before
  // the frame. In the other frames the whole vector is cleared.
  const Vector3 expected[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}};
  for (std::uint64_t frame = 2; frame <= 6; ++frame) {
    // Set anew before every frame, so a zero afterwards must have been written in that very frame
    // and cannot be left over from an earlier one.
    ModeOf(target).SetDirectionVector({0.5f, 0, 1});
    StepTo(frame);
    EXPECT_EQ(ModeOf(target).DirectionVector(), expected[frame - 2]) << "frame " << frame;
  }
}

TEST_F(InputHandlerTest, DeltaRotationStepThatWouldLeaveTheRangeIsNotTaken) {
  engine::SceneObject& target = world.CreateObject("Target");
  AxisInfo yaw = Delta(EffectMode::Rotation, Axis::Y, -30, 30);
  // Cancels the detector's pixel-to-unit ratio, so the steps below can be read as degrees.
  yaw.dragModifier = 1.0f / kUnitsPerPixel;  // one degree per pixel
  yaw.invertAxis = true;                     // a finger moving right yaws right
  AddInfo(*dragging, target, {Horizontal(yaw)});
  Begin();
  // The last step goes back by 12. It ends at 24 - 12 = 12, which shows that the refused step was
  // not remembered; otherwise the result would be 36 - 12 = 24.
  DragRight(2, {12, 12, 12, -12}, false);
  const float expectedYaw[] = {12, 24, 24, 12};  // 36 would leave [-30, 30]: not taken, not clamped to 30
  for (std::size_t i = 0; i < std::size(expectedYaw); ++i) {
    StepTo(3 + i);
    EXPECT_NEAR(Yaw(target.GetTransform()), expectedYaw[i], 1e-2f) << "drag frame " << i + 1;
  }
}

TEST_F(InputHandlerTest, ReturnToTheOriginalPositionWithinOneFrame) {
  engine::SceneObject& target = world.CreateObject("Target");
  // Placed before Begin, because initialising the handler captures this as the original position.
  target.GetTransform().SetPosition({1, 2, 3});
  AxisInfo slide = Delta(EffectMode::Translation, Axis::X, -10, 10);
  slide.returnToOriginalValue = true;
  slide.returnSpeed = 1.0f / kFrame;  // returnSpeed x frame delta = 1
  AddInfo(*dragging, target, {Horizontal(slide)});
  Begin();
  DragRight(2, {30, 30});
  StepTo(4);
  // Each 30 pixels give about -2.525, so x goes from 1 to -1.525 and then to -4.05, well inside
  // the range and clearly away from the start.
  EXPECT_LT(target.GetTransform().Position().x, 0.0f);
  // The drag ended with frame 4. With a factor of 1 the first frame without a drag covers the
  // whole way back, so an exact comparison is possible.
  StepTo(5);  // the release frame
  EXPECT_EQ(target.GetTransform().Position(), Vector3(1, 2, 3));
}

TEST_F(InputHandlerTest, HeldRotationUndoesAnotherTurnWhileTheFingerIsUp) {
  engine::SceneObject& target = world.CreateObject("Target");
  const Quaternion start = Quat::Euler(0, 30, 0);
  target.GetTransform().SetRotation(start);
  // The only mapping is a translation, so the rotation is held even though no mapping names it.
  AddInfo(*dragging, target, {Horizontal(Delta(EffectMode::Translation, Axis::X, -10, 10))});
  Begin();
  EXPECT_NEAR(Quat::Angle(target.GetTransform().Rotation(), start), 0.0f, 1e-3f)
      << "the first idle frame holds the rotation captured at Init";
  for (std::uint64_t frame = 2; frame <= 3; ++frame) {
    target.GetTransform().SetRotation(Quat::Euler(0, 75, 0));  // another component's turn
    StepTo(frame);
    EXPECT_NEAR(Quat::Angle(target.GetTransform().Rotation(), start), 0.0f, 1e-3f) << "frame " << frame;
  }
}

TEST_F(InputHandlerTest, SwipesAcrossTheMappedAxesChangeNothing) {
  // Each target has a mapping for one input axis only, so a swipe along the other axis must leave
  // its rotation untouched.
  engine::SceneObject& horizontalOnly = MoverTarget("Horizontal");
  engine::SceneObject& verticalOnly = MoverTarget("Vertical");
  AddInfo(*swiping, horizontalOnly, {Horizontal(Direction(EffectMode::Rotation, Axis::Y))});
  AddInfo(*swiping, verticalOnly, {Vertical(Direction(EffectMode::Rotation, Axis::X))});
  Begin();
  // Up, then left.
  script.Touch(2, 0, engine::TouchPhase::Began, {500, 500}).Touch(3, 0, engine::TouchPhase::Moved, {500, 600});
  script.Touch(4, 0, engine::TouchPhase::Ended, {500, 600});
  // A second gesture in the opposite mapping axis. Left gives -90 degrees, the mirror of the
  // quarter turn that a swipe to the right makes.
  script.Touch(5, 0, engine::TouchPhase::Began, {500, 500}).Touch(6, 0, engine::TouchPhase::Moved, {400, 500});
  StepTo(6);
  EXPECT_NEAR(Quat::Angle(horizontalOnly.GetTransform().Rotation(), Quat::Euler(0, -90, 0)), 0.0f, 1e-3f)
      << "Up left the horizontal mapping alone; Left turned it by a quarter";
  EXPECT_NEAR(Quat::Angle(verticalOnly.GetTransform().Rotation(), Quat::Euler(-90, 0, 0)), 0.0f, 1e-3f)
      << "Up pitched the vertical mapping; Left left it alone";
}

TEST_F(InputHandlerTest, MappingsOnOneAxisApplyInListOrder) {
  engine::SceneObject& target = world.CreateObject("Target");
  // Wide then narrow: clamp(clamp(x + f) + f, narrow). The other order would end beyond the narrow range.
  AddInfo(*dragging, target,
          {Horizontal(Delta(EffectMode::Translation, Axis::X, -10, 10)),
           Vertical(Delta(EffectMode::Scale, Axis::Y, 0, 5)),
           Horizontal(Delta(EffectMode::Translation, Axis::X, -0.5f, 0.5f))});
  Begin();
  DragRight(2, {10});
  StepTo(3);
  // 10 pixels are -0.842. The wide mapping moves x to -0.842, the narrow one adds the same again
  // and clamps -1.684 to -0.5. Reversed, -0.5 would be followed by an unclamped step to -1.342.
  EXPECT_FLOAT_EQ(target.GetTransform().LocalPosition().x, -0.5f);
  EXPECT_EQ(target.GetTransform().LocalScale(), Vector3(1, 1, 1)) << "no vertical movement";
  // The list per input axis leaves out the vertical mapping but keeps the order of the others, so
  // the narrow range is still the second entry.
  ASSERT_EQ(handler->inputInfos[0].InputAxisCorelationHorizontal().size(), 2u);
  EXPECT_EQ(handler->inputInfos[0].InputAxisCorelationHorizontal()[1].rangeLimit.lowerBound, -0.5f);
}

TEST_F(InputHandlerTest, DefaultChildNameLooksForADescendantNamedDefault) {
  engine::SceneObject& withChild = world.CreateObject("WithChild");
  engine::SceneObject& middle = world.CreateObject("Middle", &withChild.GetTransform());
  engine::SceneObject& child = world.CreateObject("Default", &middle.GetTransform());
  engine::SceneObject& withoutChild = world.CreateObject("Bare");
  // Overrides the name that AddInfo has set; this works because nothing reads the info until
  // Begin.
  AddInfo(*dragging, withChild, {}).childTargetSceneObjectName = "Default";
  AddInfo(*dragging, withoutChild, {}).childTargetSceneObjectName = "Default";
  // An info without a target falls back to the handler's own object.
  AddInfo(*dragging, withoutChild, {}).target = nullptr;
  Begin();
  EXPECT_EQ(handler->inputInfos[0].target.Get(), &child) << "found two levels down";
  EXPECT_EQ(handler->inputInfos[1].target.Get(), &withoutChild);
  EXPECT_EQ(handler->inputInfos[2].target.Get(), handlerObject);
  // Only the second info logs this: the first finds its child and the third has no target to
  // search in the first place.
  EXPECT_EQ(
      engine::Debug::Count("Could not find child transform Default in target Bare. Using original parent target."),
      1);
  EXPECT_EQ(engine::Debug::Count("No target specified in InputHandler!"), 1);
}

TEST_F(InputHandlerTest, DestroyingTheHandlerUnsubscribesAndDestroysTheDetectors) {
  engine::SceneObject& target = world.CreateObject("Target");
  AddInfo(*dragging, target, {Horizontal(Delta(EffectMode::Translation, Axis::X, -10, 10))});
  Begin();
  // The raw pointer cannot tell whether the detector still exists; this reference turns false once
  // it is destroyed.
  engine::Ref<Dragging> detector(dragging);
  EXPECT_EQ(dragging->OnDragUpdate.HandlerCount(), 1u);
  world.Destroy(*handlerObject);
  // Only the handler's object was destroyed, and the detector sits on another one, so its end must
  // come from the handler.
  StepTo(2);
  EXPECT_FALSE(detector) << "the info owns its detector from Init on";
}

}  // namespace
}  // namespace inputtest
