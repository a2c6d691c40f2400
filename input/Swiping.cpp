/*
 * Turns a finger, mouse or arrow keys into swipe and tap events. Start fixes the minimum distance,
 * and Update picks one input source. Touch and mouse both open a gesture at the press and hand
 * later positions to Follow, which decides between swipe, tap and waiting. The calculateSwipe flag
 * ties these steps together: once a gesture is decided it stays closed until the next press, so
 * one press gives at most one event.
 */
#include "input/Swiping.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(Swiping, InputMode, "GameFramework.InputFramework.Swiping");
AF_REGISTER_FIELDS(Swiping, InputMode);

namespace {

bool Within(float value, float low, float high) { return low <= value && value <= high; }

}  // namespace

// Measured once, so a later change of screen width leaves the threshold alone. A width of 1080
// with the default modifier gives 54 pixels.
void Swiping::Start() { minSwipeDistance = static_cast<float>(engine::Screen::Width()) / swipeScreenWidthModifier; }

void Swiping::Update() {
  if (useDesktopTestInput) {
    HandleSwipeEditorInput();
  } else {
    HandleSwipeAndroidInput();
  }
}

void Swiping::HandleSwipeAndroidInput() {
  for (int i = 0, count = engine::Input::TouchCount(); i < count; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    // Only finger 0 is followed; a second finger can neither move the start point nor end the
    // gesture.
    if (touch.fingerId != 0) continue;
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        startPosition = touch.position;
        calculateSwipe = true;
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
      case engine::TouchPhase::Ended:
        if (calculateSwipe) Follow(touch.position, touch.phase == engine::TouchPhase::Ended);
        break;
      // A cancelled touch raises neither a swipe nor a tap.
      case engine::TouchPhase::Canceled: break;
    }
  }
}

void Swiping::HandleSwipeEditorInput() {
  if (!debugWithMouse) {
    constexpr struct {
      engine::KeyCode key;
      SwipeDirection direction;
    } kArrows[] = {{engine::KeyCode::LeftArrow, SwipeDirection::Left},
                   {engine::KeyCode::RightArrow, SwipeDirection::Right},
                   {engine::KeyCode::UpArrow, SwipeDirection::Up},
                   {engine::KeyCode::DownArrow, SwipeDirection::Down}};
    for (const auto& arrow : kArrows) {
      // Keys skip the distance and angle tests and never produce a tap; two arrows pressed in the
      // same frame raise two swipes.
      if (engine::Input::GetKeyDown(arrow.key)) OnSwipe.Raise(arrow.direction);
    }
    return;
  }
  const engine::Vector3 pointer = engine::Input::MousePosition();
  const engine::Vector2 position(pointer.x, pointer.y);
  if (engine::Input::GetMouseButtonDown(0)) {
    startPosition = position;
    calculateSwipe = true;
  } else if (calculateSwipe && (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0))) {
    Follow(position, engine::Input::GetMouseButtonUp(0));
  }
}

void Swiping::Follow(const engine::Vector2& position, bool ended) {
  endPosition = position;
  const engine::Vector2 difference = startPosition - endPosition;
  // Squared lengths avoid a square root. At a minimum of 54, moving 30 right and 45 up gives 2925
  // against 2916 and counts as far enough.
  if (glm::dot(difference, difference) >= minSwipeDistance * minSwipeDistance) {
    CalculateSwipeDirection(difference);
  } else if (ended) {
    calculateSwipe = false;
    if (OnTap.HasHandlers()) OnTap.Raise();
  }
}

void Swiping::CalculateSwipeDirection(const engine::Vector2& difference) {
  // The difference is start minus end: a finger moving up gives up ≈ -1.
  const float length = glm::length(difference);
  const engine::Vector2 n = length > 0.0f ? difference / length : engine::Vector2(0.0f);
  const float up = n.y;
  const float right = n.x;
  const float s = angularSensitivity;
  // Set before raising: the gesture is over whatever a subscriber does.
  calculateSwipe = false;
  // After normalising, the sideways component decides: 0.25 allows about 14.5 degrees either side
  // of an axis. Moving 5 right and 60 up gives right -0.08 and up -1.0, hence Up. A diagonal such
  // as 30 right and 45 up fits no branch, so the gesture ends without an event.
  if (Within(up, -1.0f, s) && -s <= right && right < s) {
    OnSwipe.Raise(SwipeDirection::Up);
  } else if (Within(up, -s, s) && Within(right, -1.0f, -s)) {
    OnSwipe.Raise(SwipeDirection::Right);
  } else if (Within(up, 1.0f - s, 1.0f) && Within(right, -s, s)) {
    OnSwipe.Raise(SwipeDirection::Down);
  } else if (Within(up, -s, s) && Within(right, 1.0f - s, 1.0f)) {
    OnSwipe.Raise(SwipeDirection::Left);
  }
}

// The useDesktopTestInput switch is not declared, so serialized data does not carry it.
void Swiping::DeclareFields(engine::FieldDeclaration<Swiping>& fields) {
  fields.Add("startPosition", &Swiping::startPosition);
  fields.Add("endPosition", &Swiping::endPosition);
  fields.Add("calculateSwipe", &Swiping::calculateSwipe);
  fields.Add("minSwipeDistance", &Swiping::minSwipeDistance);
  fields.Add("swipeScreenWidthModifier", &Swiping::swipeScreenWidthModifier);
  fields.Add("angularSensitivity", &Swiping::angularSensitivity).Range(0.1, 0.45);
  fields.Add("debugWithMouse", &Swiping::debugWithMouse);
}

}  // namespace GameFramework::InputFramework
