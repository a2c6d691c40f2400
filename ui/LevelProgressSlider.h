#pragma once
// A UI slider showing how far a tracked object (the player) has come along
// one world axis between a start and an end coordinate; the level is won on
// the frame after the object reaches the end.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"
#include "ui/TrackableValues.h"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace GameFramework::UI {

class LevelProgressSlider final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<LevelProgressSlider>& fields);
  engine::Ref<engine::SceneObject> targetObject;
  TrackableValues valueToProgress = TrackableValues::XPosition;
  // The coordinates at which the slider reads 0 and 1.
  float startTrackedValue = 0.0f;
  float endTrackedValue = 0.0f;
  // The slider on the same object, taken on creation.
  engine::Ref<engine::Slider> levelProgressSlider;

  bool IsLevelComplete() const { return isLevelComplete; }

  void SliderTracking();
  void UpdateLevelProgressSlider(float currentTrackedValue);
  // Marks the level complete once the value is at or past the end.
  void CheckForLevelComplete(float currentTrackedValue);
  void InformOfLevelComplete();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame | engine::UpdatePhase::Late; }

 private:
  // The slider's fraction for `value`; equal bounds give 0 before the end and 1 from it on.
  float Progress(float value) const;

  bool isLevelComplete = false;
};

}  // namespace GameFramework::UI
