#pragma once
// A small virtual joystick: the point where the finger went down is its
// centre; the offset of the finger from it, capped at a radius in pixels,
// gives a direction and a strength, and the finger's movement since the
// previous frame gives a delta scaled to the screen width. Raises
// OnDragUpdate every frame of a drag and, when asked, every other frame.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "input/InputMode.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::InputFramework {

class Dragging final : public InputMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<Dragging>& fields);
  // direction: unit or zero; deltaDirection: (previous - current) pointer
  // position in units; magnitude: 0 to 1; isDragging: false for no-input reports.
  using NotifyDragUpdate = engine::Event<engine::Vector2, engine::Vector2, float, bool>;

  bool pressed = false;  // a press was seen and its release not yet
  // Percentage of screen width which would be required for a full swerve (1 to 100).
  float fullSwerveScreenWidthPercentage = 33.0f;
  // Controls the maximum value a full swerve should reach.
  float swerveLimitModifier = 30.0f;
  float deviceSpecificPixelToModRatio = 0.0f;  // units per pixel, recomputed every frame
  float inputRegionPixelRadius = 25.0f;        // joystick radius around the press point, pixels
  engine::Vector3 startingPos{0.0f};           // pointer at the press; zero while idle
  engine::Vector3 previousFramePos{0.0f};
  engine::Vector3 currentFramePos{0.0f};
  NotifyDragUpdate OnDragUpdate;

  // Also report (zero values, isDragging false) on frames without a drag.
  bool ShouldUpdateOnNoInput() const { return shouldUpdateOnNoInput; }
  void SetShouldUpdateOnNoInput(bool value) { shouldUpdateOnNoInput = value; }

  void Update() override;

 private:
  void UpdateDeviceSpecificInfo();
  void HandleInput();
  void Drag();
  void Release();
  void Press();

  bool shouldUpdateOnNoInput = false;
};

}  // namespace GameFramework::InputFramework
