/*
 * Reads one coordinate of the target in LateUpdate, turns it into a fraction for the slider and
 * sets a flag once the end is reached. Update acts on that flag in the following frame by ending
 * the game as won.
 */
#include "ui/LevelProgressSlider.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/ui/Slider.h"
#include "flow/GameManager.h"

namespace GameFramework::UI {

AF_REGISTER_TYPE(LevelProgressSlider, engine::Component, "GameFramework.UI.LevelProgressSlider");
AF_REGISTER_FIELDS(LevelProgressSlider, engine::Component);

void LevelProgressSlider::Awake() { levelProgressSlider = GetComponent<engine::Slider>(); }

void LevelProgressSlider::Start() {
  if (engine::Slider* slider = levelProgressSlider.Get()) {
    slider->SetValue(0.0f);
  } else {
    // Only logged: tracking goes on without a slider, so the level can still be completed.
    engine::Debug::LogError(ToString() + ": there is no Slider on this object to show the level progress.");
  }
  if (!targetObject) engine::Debug::LogError(ToString() + ": no target object to track.");
}

// Before the tracking of this frame: the level ends the frame after the end was reached.
void LevelProgressSlider::Update() {
  if (isLevelComplete) InformOfLevelComplete();
}

void LevelProgressSlider::LateUpdate() { SliderTracking(); }

void LevelProgressSlider::SliderTracking() {
  const engine::SceneObject* target = targetObject.Get();
  if (!target) return;
  const engine::Vector3 position = target->GetTransform().Position();
  // Each case returns, so the message below is reached only by a value outside the enumerators.
  switch (valueToProgress) {
    case TrackableValues::XPosition: UpdateLevelProgressSlider(position.x); return;
    case TrackableValues::YPosition: UpdateLevelProgressSlider(position.y); return;
    case TrackableValues::ZPosition: UpdateLevelProgressSlider(position.z); return;
  }
  engine::Debug::Log(
      "A value seems to be assigned that has no legitimate tracking. Please change the tracker or add new functionality");
}

void LevelProgressSlider::UpdateLevelProgressSlider(float currentTrackedValue) {
  if (engine::Slider* slider = levelProgressSlider.Get()) slider->SetValue(Progress(currentTrackedValue));
  CheckForLevelComplete(currentTrackedValue);
}

void LevelProgressSlider::CheckForLevelComplete(float currentTrackedValue) {
  // The flag is never cleared here, so moving back does not undo completion. The end must be
  // approached from below: with an end of 50, 49.9 does not count and 50 does.
  if (currentTrackedValue >= endTrackedValue) isLevelComplete = true;
}

void LevelProgressSlider::InformOfLevelComplete() { GameManager::EndGame(true); }

float LevelProgressSlider::Progress(float value) const {
  const float span = endTrackedValue - startTrackedValue;
  // Both bounds default to 0, and dividing by that span would give NaN or infinity.
  if (span == 0.0f) return value >= endTrackedValue ? 1.0f : 0.0f;
  // With bounds 10 and 50, a value of 20 gives 10 / 40 = 0.25. Nothing is clamped here: 60 gives
  // 1.25.
  return (value - startTrackedValue) / span;
}

// levelProgressSlider is left out because Awake fetches it.
void LevelProgressSlider::DeclareFields(engine::FieldDeclaration<LevelProgressSlider>& fields) {
  fields.Add("targetObject", &LevelProgressSlider::targetObject);
  fields.Add("valueToProgress", &LevelProgressSlider::valueToProgress);
  fields.Add("startTrackedValue", &LevelProgressSlider::startTrackedValue);
  fields.Add("endTrackedValue", &LevelProgressSlider::endTrackedValue);
}

}  // namespace GameFramework::UI
