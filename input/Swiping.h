#pragma once
// Recognises a straight flick of the first finger in one of four directions
// once the finger has travelled a minimum distance, and reports touches that
// end before that distance as taps. The arrow keys or the mouse stand in for
// the finger as desktop test input.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "input/InputMode.h"
#include "input/SwipeDirection.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::InputFramework {

class Swiping final : public InputMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<Swiping>& fields);
  using NotifySwipe = engine::Event<SwipeDirection>;
  using NotifyTap = engine::Event<>;

  engine::Vector2 startPosition{0.0f};  // where the gesture began, pixels
  engine::Vector2 endPosition{0.0f};    // latest position of the gesture, pixels
  bool calculateSwipe = false;          // a gesture is open
  NotifySwipe OnSwipe;                  // once per recognised swipe
  NotifyTap OnTap;                      // a gesture ended shorter than the minimum distance
  float minSwipeDistance = 0.0f;        // pixels, computed when first enabled
  // The minimum swipe distance before the swipe is detected is (ScreenWidth / SwipeScreenWidthModifier).
  float swipeScreenWidthModifier = 20.0f;
  // The angle at which a swipe will still be detected, even if the swipe is not straight (0.1 to 0.45).
  float angularSensitivity = 0.25f;
  // Desktop test input: swipes from the mouse instead of the arrow keys.
  bool debugWithMouse = true;
  // Read the desktop test input instead of the touches (a desktop build's choice).
  bool useDesktopTestInput = false;

  void Start() override;
  void Update() override;

 private:
  void HandleSwipeAndroidInput();
  void HandleSwipeEditorInput();
  void CalculateSwipeDirection(const engine::Vector2& difference);
  // Ends the part of a gesture seen at `position`: a swipe once far enough, else a tap if it ended.
  void Follow(const engine::Vector2& position, bool ended);
};

}  // namespace GameFramework::InputFramework
