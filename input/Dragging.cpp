#include "input/Dragging.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "input/SwerveScale.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(Dragging, InputMode, "GameFramework.InputFramework.Dragging");
AF_REGISTER_FIELDS(Dragging, InputMode);

void Dragging::Update() {
  UpdateDeviceSpecificInfo();
  HandleInput();
}

void Dragging::UpdateDeviceSpecificInfo() {
  deviceSpecificPixelToModRatio = PixelToModRatio(fullSwerveScreenWidthPercentage, swerveLimitModifier,
                                                  engine::Screen::Width(), deviceSpecificPixelToModRatio);
}

void Dragging::HandleInput() {
  const bool held = engine::Input::GetMouseButton(0);
  if (pressed && held && !engine::Input::GetMouseButtonUp(0)) {
    Drag();
    return;
  }
  // Any frame whose pointer is not held ends a drag; a press counts only if
  // it is still held at the end of its frame. So a press and release in one
  // frame leave no drag behind, and a release and new press in one frame
  // start the new drag.
  if (pressed) Release();
  if (held && engine::Input::GetMouseButtonDown(0)) Press();
  if (shouldUpdateOnNoInput && OnDragUpdate.HasHandlers()) {
    OnDragUpdate.Raise(engine::Vector2(0.0f), engine::Vector2(0.0f), 0.0f, false);
  }
}

void Dragging::Drag() {
  currentFramePos = engine::Input::MousePosition();
  const engine::Vector2 offset(currentFramePos - startingPos);
  const float length = glm::length(offset);
  const float radius = inputRegionPixelRadius > 0.0f ? inputRegionPixelRadius : 0.0f;
  const float capped = length > radius ? radius : length;
  const engine::Vector2 direction = length > 0.0f && capped > 0.0f ? offset / length : engine::Vector2(0.0f);
  // A region of radius 0 has no strength rather than a NaN one.
  const float magnitude = radius > 0.0f ? capped / radius : 0.0f;
  const engine::Vector2 deltaDirection =
      engine::Vector2(previousFramePos - currentFramePos) * deviceSpecificPixelToModRatio;
  // Stored first, so that a subscriber's failure leaves the next delta right.
  previousFramePos = currentFramePos;
  if (OnDragUpdate.HasHandlers()) OnDragUpdate.Raise(direction, deltaDirection, magnitude, true);
}

void Dragging::Release() {
  startingPos = previousFramePos = currentFramePos = engine::Vector3(0.0f);
  pressed = false;
}

void Dragging::Press() {
  startingPos = previousFramePos = currentFramePos = engine::Input::MousePosition();
  pressed = true;
}

void Dragging::DeclareFields(engine::FieldDeclaration<Dragging>& fields) {
  fields.Add("pressed", &Dragging::pressed);
  fields.Add("fullSwerveScreenWidthPercentage", &Dragging::fullSwerveScreenWidthPercentage).Range(1.0, 100.0);
  fields.Add("swerveLimitModifier", &Dragging::swerveLimitModifier);
  fields.Add("deviceSpecificPixelToModRatio", &Dragging::deviceSpecificPixelToModRatio);
  fields.Add("inputRegionPixelRadius", &Dragging::inputRegionPixelRadius);
  fields.Add("startingPos", &Dragging::startingPos);
  fields.Add("previousFramePos", &Dragging::previousFramePos);
  fields.Add("currentFramePos", &Dragging::currentFramePos);
}

}  // namespace GameFramework::InputFramework
