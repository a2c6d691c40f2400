#pragma once
// Follows the horizontal position of the held pointer: reports the sideways
// movement of each frame scaled to the screen width, and the total sideways
// travel in pixels since the press, through a static event shared by every
// instance of the world.

#include "engine/core/Event.h"
#include "engine/scene/WorldEvent.h"
#include "engine/scene/WorldValue.h"
#include "input/InputMode.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::InputFramework {

class Swerving final : public InputMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<Swerving>& fields);
  // normalizedSwerveFactor: this frame's movement in units, positive to the
  // right; pixelSwerveFactor: press x - current x, positive to the left;
  // isSwerving: the pointer is held.
  using NotifySwerveUpdate = engine::Event<float, float, bool>;

 private:
  // The game state of a run, kept by its world.
  struct RunState {
    NotifySwerveUpdate onSwerveUpdate;
    bool shouldUpdateOnNoInput = false;
  };
  static constexpr engine::WorldValue<&RunState::shouldUpdateOnNoInput> updateOnNoInput{};

 public:
  // Percentage of screen width which would be required for a full swerve (1 to 100).
  float fullSwerveScreenWidthPercentage = 33.0f;
  // Controls the maximum value a full swerve should reach.
  float swerveLimitModifier = 30.0f;
  float deviceSpecificPixelToModRatio = 0.0f;  // units per pixel, recomputed every frame
  float initialFrameInputXPosition = 0.0f;     // pointer x at the press
  float totalFrameInputXDifference = 0.0f;     // press x - current x, pixels
  float lastFrameInputXPosition = 0.0f;
  float swerveFactor = 0.0f;  // last frame's sideways movement, units

  // Shared by every Swerving of the world.
  static constexpr engine::WorldEvent<&RunState::onSwerveUpdate> OnSwerveUpdate() { return {}; }
  // Also report on frames without a held pointer; shared by every instance of the world.
  static bool ShouldUpdateOnNoInput() { return updateOnNoInput; }
  static void SetShouldUpdateOnNoInput(bool value) { updateOnNoInput = value; }

  void Update() override;

 private:
  void UpdateDeviceSpecificInfo();
  void HandleSwerveInput();
};

}  // namespace GameFramework::InputFramework
