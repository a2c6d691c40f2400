#pragma once
// One input configuration of an InputHandler: the detector that feeds it,
// the target it changes and the axis mappings that say how. At Init it
// subscribes to its detector, resolves its target and captures the target's
// starting placement; each event is then applied to the target at once.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "input/AxisCorelationDict.h"
#include "input/AxisInfo.h"
#include "input/InputMode.h"
#include "input/SerializableInputMode.h"
#include "input/SwipeDirection.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>
#include <vector>

namespace GameFramework::EC {
class MovementComponent;
}

namespace GameFramework::InputFramework {

class InputInfo {
 public:
  static void DeclareFields(engine::FieldDeclaration<InputInfo>& fields);
  bool activateOnInit = false;
  SerializableInputMode inputType;  // editor-side choice of the detector class; not read at run time
  // What gestures change; at Init it becomes the descendant named
  // childTargetSceneObjectName, or the handler's object when none is set.
  engine::Ref<engine::SceneObject> target;
  std::string childTargetSceneObjectName = "Default";  // empty keeps target
  // The detector that feeds this info, set by the editing tools; owned from Init on.
  engine::Ref<InputMode> currentInputMode;
  std::vector<AxisCorelationDict> inputAxisCorelation;  // the mappings, in order

  void Init(engine::SceneObject& inputHandlerSceneObject);
  // Unsubscribes and destroys the detector.
  void Cleanup();
  void Activate() { canHandleInput = true; }
  void Deactivate() { canHandleInput = false; }
  // Puts the target back where it was at Init (only while input is handled).
  void ResetTargetTransform();

  // Switched on, and the handler's object exists with its own active flag set.
  bool ShouldHandleInput() const;
  bool CanHandleInput() const { return canHandleInput; }
  engine::SceneObject* InputHandlerSceneObject() const { return inputHandlerSceneObject.Get(); }
  const std::vector<AxisInfo>& InputAxisCorelationHorizontal() const { return inputAxisCorelationHorizontal; }
  const std::vector<AxisInfo>& InputAxisCorelationVertical() const { return inputAxisCorelationVertical; }
  engine::Vector3 TargetOriginalPosition() const { return targetOriginalPosition; }  // world
  engine::Quaternion TargetOriginalRotation() const { return targetOriginalRotation; }  // world
  engine::Vector3 TargetOriginalScale() const { return targetOriginalScale; }  // local

 private:
  void Subscribe();
  void ResolveTarget(engine::SceneObject& inputHandlerSceneObject);
  void Swipe(SwipeDirection swipeDirection);
  void DragUpdate(engine::Vector2 direction, engine::Vector2 frameDelta, float magnitude, bool isDragging);
  void ApplyDrag(const std::vector<AxisInfo>& mappings, float direction, float frameDelta, float magnitude,
                 bool isDragging);
  void UpdateDrag(bool isDragging, float dragValue, float magnitude, EffectMode dragMode, Axis dragAxis,
                  engine::SceneObject* lookAtTarget, bool lookAtTargetVerticalLook,
                  const Utility::FloatRange& rangeLimit);
  void UpdateSwerve(bool isSwerving, EffectMode swerveMode, Axis effectAxis, float normalizedSwerveFactor,
                    const Utility::FloatRange& rangeLimit, bool returnToOriginalValue, float returnSpeed);
  void Return(engine::Transform& transform, EffectMode swerveMode, float returnSpeed) const;
  EC::MovementComponent* TargetMovement() const;

  engine::Ref<engine::SceneObject> inputHandlerSceneObject;
  std::vector<AxisInfo> inputAxisCorelationHorizontal;
  std::vector<AxisInfo> inputAxisCorelationVertical;
  engine::Vector3 targetOriginalPosition{0.0f};
  engine::Quaternion targetOriginalRotation = engine::Quat::Identity;
  engine::Vector3 targetOriginalScale{0.0f};
  bool canHandleInput = false;
  // The target's world rotation at the end of the last delta update; the
  // target's rotation at Init before the first one.
  engine::Quaternion prevRotation = engine::Quat::Identity;
  // The detector's calls into this info, which name its address: a copy (or
  // a moved-to info) starts unsubscribed, and an info that is assigned over
  // or destroyed is unsubscribed.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) {
      Disconnect();
      return *this;
    }
    void Set(engine::Connection connection) { scoped = engine::ScopedConnection(std::move(connection)); }
    void Disconnect() { scoped.Disconnect(); }

   private:
    engine::ScopedConnection scoped;
  };
  Subscription subscription;
};

}  // namespace GameFramework::InputFramework
