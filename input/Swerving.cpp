/*
 * Turns the held pointer's x position into one swerve report per frame. Update refreshes the pixel
 * scale before reading the button, so the movement is scaled for the current screen width. The
 * press stores reference positions that later held frames measure against, and the result goes out
 * through the world's shared event.
 */
#include "input/Swerving.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "input/SwerveScale.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(Swerving, InputMode, "GameFramework.InputFramework.Swerving");
AF_REGISTER_FIELDS(Swerving, InputMode);

void Swerving::Update() {
  UpdateDeviceSpecificInfo();
  HandleSwerveInput();
}

void Swerving::UpdateDeviceSpecificInfo() {
  // With the defaults and a 1000 pixel screen the ratio is 30 / 330, so moving 33 pixels in a
  // frame gives 3 units.
  deviceSpecificPixelToModRatio = PixelToModRatio(fullSwerveScreenWidthPercentage, swerveLimitModifier,
                                                  engine::Screen::Width(), deviceSpecificPixelToModRatio);
}

void Swerving::HandleSwerveInput() {
  const float x = engine::Input::MousePosition().x;
  bool isSwerving = false;
  if (engine::Input::GetMouseButtonDown(0)) {
    // Both references restart here; otherwise the first held frame would measure from the previous
    // gesture.
    lastFrameInputXPosition = initialFrameInputXPosition = x;
    isSwerving = true;
  } else if (engine::Input::GetMouseButton(0)) {
    swerveFactor = (x - lastFrameInputXPosition) * deviceSpecificPixelToModRatio;
    lastFrameInputXPosition = x;
    totalFrameInputXDifference = initialFrameInputXPosition - x;
    isSwerving = true;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    swerveFactor = 0.0f;
    totalFrameInputXDifference = 0.0f;
  }
  // The release frame counts as no input, so its zeroed values are raised only when reports
  // without input are on.
  if (!ShouldUpdateOnNoInput() && !isSwerving) return;
  if (OnSwerveUpdate().HasHandlers()) OnSwerveUpdate().Raise(swerveFactor, totalFrameInputXDifference, isSwerving);
}

void Swerving::DeclareFields(engine::FieldDeclaration<Swerving>& fields) {
  fields.Add("fullSwerveScreenWidthPercentage", &Swerving::fullSwerveScreenWidthPercentage).Range(1.0, 100.0);
  fields.Add("swerveLimitModifier", &Swerving::swerveLimitModifier);
  fields.Add("deviceSpecificPixelToModRatio", &Swerving::deviceSpecificPixelToModRatio);
  fields.Add("initialFrameInputXPosition", &Swerving::initialFrameInputXPosition);
  fields.Add("totalFrameInputXDifference", &Swerving::totalFrameInputXDifference);
  fields.Add("lastFrameInputXPosition", &Swerving::lastFrameInputXPosition);
  fields.Add("swerveFactor", &Swerving::swerveFactor);
}

}  // namespace GameFramework::InputFramework
