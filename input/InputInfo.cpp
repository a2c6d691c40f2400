/*
 * Turns the reports of a swipe or drag detector into changes of a target object. Init subscribes
 * to the detector, settles the target, records its original transform and splits the mappings into
 * a horizontal and a vertical list. Swipes then turn the target through its MovementComponent.
 * Drag reports go through ApplyDrag, which sends each mapping either to UpdateSwerve, for finger
 * movement per frame, or to UpdateDrag, for drag direction. Reports also arrive on frames without
 * a drag, and these stop the movement, hold the rotation or lead the target back.
 */
#include "input/InputInfo.h"

#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "input/Dragging.h"
#include "input/Swiping.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"
#include "utility/SceneObjectExtensions.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(InputInfo, void, "GameFramework.InputFramework.InputInfo");
AF_REGISTER_FIELDS(InputInfo, void);

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace Vec3 = engine::Vec3;

// -1 for a value that names no axis.
int AxisIndex(Axis axis) {
  // The enum has a fixed underlying type, so a cast or stored number can give it any int32; the
  // check keeps such a value from indexing past a vector's three components.
  const auto index = static_cast<int>(axis);
  return index >= 0 && index <= 2 ? index : -1;
}

// The unit vector of the axis; zero for a value that names no axis.
Vector3 AxisVector(Axis axis) {
  switch (axis) {
    case Axis::X: return Vec3::Right;
    case Axis::Y: return Vec3::Up;
    case Axis::Z: return Vec3::Forward;
  }
  return Vec3::Zero;
}

// The angle, in degrees, that a rotation mapping's range limits: pitch for X,
// yaw for Y, roll for Z, each measured against the world's axes.
float CheckAngle(const Transform& transform, Axis axis) {
  switch (axis) {
    case Axis::X: return Vec3::SignedAngle(Vec3::Forward, transform.Forward(), Vec3::Right);
    case Axis::Y: return Vec3::SignedAngle(Vec3::Forward, transform.Forward(), Vec3::Up);
    case Axis::Z: return Vec3::SignedAngle(Vec3::Up, transform.Up(), Vec3::Forward);
  }
  return 0.0f;
}

// `vector` with the named component replaced by clamp(component + delta).
Vector3 Offset(Vector3 vector, Axis axis, float delta, const Utility::FloatRange& range) {
  const int index = AxisIndex(axis);
  // The sum is clamped, not the step: 9.5 plus 1 in a range of -10 to 10 gives 10. A component
  // already outside is pulled in even by a delta of 0, so 12 becomes 10.
  if (index >= 0) vector[index] = engine::Clamp(vector[index] + delta, range.lowerBound, range.upperBound);
  return vector;
}

}  // namespace

bool InputInfo::ShouldHandleInput() const {
  const engine::SceneObject* handler = inputHandlerSceneObject.Get();
  return canHandleInput && handler && handler->ActiveSelf();
}

void InputInfo::Init(engine::SceneObject& handlerSceneObject) {
  // Set first, because Subscribe names this object in its warning and ShouldHandleInput refuses
  // input without it.
  inputHandlerSceneObject = handlerSceneObject;
  Subscribe();
  // Has to precede the captures below, since it may replace the target by a child or by the
  // handler's own object.
  ResolveTarget(handlerSceneObject);
  const Transform& transform = target->GetTransform();
  targetOriginalPosition = transform.Position();
  targetOriginalRotation = transform.Rotation();
  targetOriginalScale = transform.LocalScale();
  // Held rotations start from the target's own, not from an empty rotation.
  prevRotation = targetOriginalRotation;
  // Emptied so that a second Init does not enter each mapping twice.
  inputAxisCorelationHorizontal.clear();
  inputAxisCorelationVertical.clear();
  for (const AxisCorelationDict& entry : inputAxisCorelation) {
    auto& list = entry.inputAxis == InputAxis::Horizontal ? inputAxisCorelationHorizontal : inputAxisCorelationVertical;
    // A copy: later edits of inputAxisCorelation have no effect until Init runs again.
    list.push_back(entry.axisInfo);
  }
  // Only ever switches input on; with activateOnInit false the flag keeps the value it had.
  if (activateOnInit) canHandleInput = true;
}

void InputInfo::Subscribe() {
  // Dropped before the mode is looked at, so a repeated Init neither handles a report twice nor
  // keeps listening to a former mode.
  subscription.Disconnect();
  InputMode* mode = currentInputMode.Get();
  if (!mode) {
    engine::Debug::LogWarning("An input info of " + inputHandlerSceneObject->Name() +
                              " has no input mode component; it receives no input.");
    return;
  }
  // By exact class, as the detectors' events differ.
  const engine::TypeKey type = mode->Type().key;
  if (type == engine::KeyOf<Swiping>()) {
    // The handler holds this info's address, so the info must not move while subscribed;
    // InputHandler keeps its infos in a deque for that reason. A mode of any class other than the
    // two tested here gets no subscription.
    subscription.Set(static_cast<Swiping*>(mode)->OnSwipe.Subscribe([this](SwipeDirection d) { Swipe(d); }));
  } else if (type == engine::KeyOf<Dragging>()) {
    auto* dragging = static_cast<Dragging*>(mode);
    subscription.Set(dragging->OnDragUpdate.Subscribe(
        [this](engine::Vector2 direction, engine::Vector2 frameDelta, float magnitude, bool isDragging) {
          DragUpdate(direction, frameDelta, magnitude, isDragging);
        }));
    // So that the info hears of every frame, also while nobody drags.
    dragging->SetShouldUpdateOnNoInput(true);
  }
}

void InputInfo::ResolveTarget(engine::SceneObject& handlerSceneObject) {
  engine::SceneObject* given = target.Get();
  if (!given) {
    engine::Debug::LogWarning("No target specified in InputHandler!");
    // The child name is not searched for in this case; the handler's object itself becomes the
    // target.
    target = handlerSceneObject;
    return;
  }
  if (childTargetSceneObjectName.empty()) return;
  if (Transform* child =
          Utility::SceneObjectExtensions::FindFirstChildWithName(given, childTargetSceneObjectName, true)) {
    // Overwrites the configured parent, so the captured originals and every later change concern
    // the child.
    target = child->Owner();
    return;
  }
  engine::Debug::LogWarning("Could not find child transform " + childTargetSceneObjectName + " in target " +
                            given->Name() + ". Using original parent target.");
}

void InputInfo::Cleanup() {
  InputMode* mode = currentInputMode.Get();
  if (!mode) return;
  subscription.Disconnect();
  // The info disposes of its detector component as well as its subscription, so nothing else
  // should rely on that component after Cleanup.
  mode->Owner().GetWorld().Destroy(*mode);
}

void InputInfo::ResetTargetTransform() {
  engine::SceneObject* resolved = target.Get();
  // An info that is switched off, or whose handler is inactive, leaves its target where it is.
  if (!ShouldHandleInput() || !resolved) return;
  Transform& transform = resolved->GetTransform();
  transform.SetPosition(targetOriginalPosition);
  transform.SetRotation(targetOriginalRotation);
  transform.SetLocalScale(targetOriginalScale);
}

// Looked up afresh on each call, so a component added or removed later is noticed; null if the
// target is gone or has none.
EC::MovementComponent* InputInfo::TargetMovement() const {
  engine::SceneObject* resolved = target.Get();
  return resolved ? resolved->GetComponent<EC::MovementComponent>() : nullptr;
}

void InputInfo::Swipe(SwipeDirection swipeDirection) {
  if (!ShouldHandleInput()) return;
  // Handles one gesture axis: a swipe along the other axis matches neither direction and is
  // dropped. Only rotation mappings respond, each with a quarter turn about its own axis, so Right
  // gives 90 degrees and Left gives -90.
  const auto turn = [this](const std::vector<AxisInfo>& mappings, SwipeDirection positive, SwipeDirection negative,
                           SwipeDirection direction) {
    if (direction != positive && direction != negative) return;
    for (const AxisInfo& mapping : mappings) {
      if (mapping.effect != EffectMode::Rotation) continue;
      EC::MovementComponent* movement = TargetMovement();
      if (!movement) {
        engine::Debug::LogWarning("The target of an input info of " + inputHandlerSceneObject->Name() +
                                  " has no MovementComponent to turn on a swipe.");
        // Leaves the whole list, as the remaining mappings share the same target and would only
        // repeat the warning.
        return;
      }
      movement->TurnBy(direction == positive ? 90.0f : -90.0f, AxisVector(mapping.effectAxis));
    }
  };
  turn(inputAxisCorelationHorizontal, SwipeDirection::Right, SwipeDirection::Left, swipeDirection);
  // Down is the positive direction here, so a downward swipe turns by 90 degrees and an upward one
  // by -90.
  turn(inputAxisCorelationVertical, SwipeDirection::Down, SwipeDirection::Up, swipeDirection);
}

void InputInfo::DragUpdate(engine::Vector2 direction, engine::Vector2 frameDelta, float magnitude, bool isDragging) {
  // UpdateDrag dereferences the target without a test of its own and relies on this one.
  if (!ShouldHandleInput() || !target) return;
  ApplyDrag(inputAxisCorelationHorizontal, direction.x, frameDelta.x, magnitude, isDragging);
  ApplyDrag(inputAxisCorelationVertical, direction.y, frameDelta.y, magnitude, isDragging);
}

void InputInfo::ApplyDrag(const std::vector<AxisInfo>& mappings, float direction, float frameDelta, float magnitude,
                          bool isDragging) {
  for (const AxisInfo& mapping : mappings) {
    const float sign = mapping.invertAxis ? -1.0f : 1.0f;
    if (mapping.useDelta) {
      // Dragging reports previous minus current position, so a finger moving right gives a
      // negative x. From 100 to 110 pixels at 0.05 units per pixel is -0.5; with invertAxis and a
      // dragModifier of 2 the factor becomes 1.
      UpdateSwerve(isDragging, mapping.effect, mapping.effectAxis, frameDelta * sign * mapping.dragModifier,
                   mapping.rangeLimit, mapping.returnToOriginalValue, mapping.returnSpeed);
    } else {
      UpdateDrag(isDragging, direction * sign, mapping.useMagnitude ? magnitude : 1.0f, mapping.effect,
                 mapping.effectAxis, mapping.lookAtTarget.Get(), mapping.lookAtTargetVerticalLook, mapping.rangeLimit);
    }
  }
}

// Needs a MovementComponent with a DirectionalForwardMovementMode for every effect, scale and
// rotation included; without them the mapping does nothing.
void InputInfo::UpdateDrag(bool isDragging, float dragValue, float magnitude, EffectMode dragMode, Axis dragAxis,
                           engine::SceneObject* lookAtTarget, bool lookAtTargetVerticalLook,
                           const Utility::FloatRange& rangeLimit) {
  EC::MovementComponent* movement = TargetMovement();
  if (!movement) return;
  auto* mode = movement->GetMovementMode<EC::DirectionalForwardMovementMode>();
  if (!mode) return;
  if (!isDragging) {
    // Reached on each idle report whatever the mapping's effect, so the target does not keep
    // moving in the last drag direction.
    mode->SetDirectionVector(Vec3::Zero);
    return;
  }
  Transform& transform = target->GetTransform();
  switch (dragMode) {
    case EffectMode::Scale:
      // Added once per report, not per second: direction 1 at magnitude 0.5 grows the component by
      // 0.5 every frame until the range stops it.
      transform.SetLocalScale(Offset(transform.LocalScale(), dragAxis, dragValue * magnitude, rangeLimit));
      break;
    case EffectMode::Translation:
      // Only hands over a direction and leaves the moving to the movement mode; the magnitude
      // plays no part.
      if (const int index = AxisIndex(dragAxis); index >= 0) mode->SetDirectionVector(index, dragValue);
      break;
    case EffectMode::Rotation:
      // How far one event turns is ours to choose: dragValue degrees, the
      // amount the range test already adds to the check angle.
      if (AxisIndex(dragAxis) >= 0 && rangeLimit.InRange(CheckAngle(transform, dragAxis) + dragValue)) {
        transform.SetRotation(transform.Rotation() * engine::Quat::AngleAxis(dragValue, AxisVector(dragAxis)));
      }
      // Returns instead of breaking, so that the turn towards lookAtTarget does not replace the
      // rotation just made.
      return;
    default: return;
  }
  if (lookAtTarget) movement->TurnTowards(lookAtTarget, lookAtTargetVerticalLook);
}

void InputInfo::UpdateSwerve(bool isSwerving, EffectMode swerveMode, Axis effectAxis, float normalizedSwerveFactor,
                             const Utility::FloatRange& rangeLimit, bool returnToOriginalValue, float returnSpeed) {
  engine::SceneObject* resolved = target.Get();
  if (!ShouldHandleInput() || !resolved) return;
  Transform& transform = resolved->GetTransform();
  const float f = normalizedSwerveFactor;
  if (isSwerving) {
    switch (swerveMode) {
      case EffectMode::Translation:
        // Works on the local position, so the range is measured from the parent and not from the
        // world's origin.
        transform.SetLocalPosition(Offset(transform.LocalPosition(), effectAxis, f, rangeLimit));
        break;
      case EffectMode::Scale: transform.SetLocalScale(Offset(transform.LocalScale(), effectAxis, f, rangeLimit)); break;
      case EffectMode::Rotation: {
        const bool allowed = AxisIndex(effectAxis) >= 0 && rangeLimit.InRange(CheckAngle(transform, effectAxis) + f);
        const Quaternion step = allowed ? engine::Quat::AngleAxis(f, AxisVector(effectAxis)) : engine::Quat::Identity;
        // Builds on the stored rotation, not the current one, so turns made by other code since
        // the last report are discarded. A refused step is the identity and simply holds
        // prevRotation.
        transform.SetRotation(prevRotation * step);
        break;
      }
    }
  } else if (!returnToOriginalValue) {
    // Holds the target at its last rotation while nobody swerves, whatever else turned it.
    transform.SetRotation(prevRotation);
  } else {
    Return(transform, swerveMode, returnSpeed);
  }
  // Stored after every mapping, whatever its effect, so a second rotation mapping in the same
  // report continues from the first one's result.
  prevRotation = transform.Rotation();
}

void InputInfo::Return(Transform& transform, EffectMode swerveMode, float returnSpeed) const {
  // The share of the remaining gap closed this frame: 0.02 s at speed 5 gives 0.1, so a gap of 10
  // shrinks to 9, then 8.1. The clamp keeps a long frame from overshooting the original.
  const float t = engine::Clamp01(engine::Time::DeltaTime() * returnSpeed);
  switch (swerveMode) {
    case EffectMode::Scale: {
      const Vector3 scale = transform.LocalScale();
      transform.SetLocalScale(scale + (targetOriginalScale - scale) * t);
      break;
    }
    case EffectMode::Rotation:
      // The physics step, not the frame's delta: the return turns also while paused.
      transform.SetRotation(engine::Quat::Lerp(transform.Rotation(), targetOriginalRotation,
                                               engine::Clamp01(engine::Time::FixedDeltaTime() * returnSpeed)));
      break;
    case EffectMode::Translation: {
      const Vector3 position = transform.Position();
      // World position, matching what Init captured; a moving parent therefore does not shift the
      // place returned to.
      transform.SetPosition(position + (targetOriginalPosition - position) * t);
      break;
    }
  }
}

// Declares the configuration only. The captured originals, the held rotation and the two sorted
// lists are left out because Init derives them anew.
void InputInfo::DeclareFields(engine::FieldDeclaration<InputInfo>& fields) {
  fields.Add("activateOnInit", &InputInfo::activateOnInit);
  fields.Add("inputType", &InputInfo::inputType);
  fields.Add("target", &InputInfo::target);
  fields.Add("childTargetSceneObjectName", &InputInfo::childTargetSceneObjectName);
  fields.Add("currentInputMode", &InputInfo::currentInputMode);
  fields.Add("inputAxisCorelation", &InputInfo::inputAxisCorelation);
}

}  // namespace GameFramework::InputFramework
