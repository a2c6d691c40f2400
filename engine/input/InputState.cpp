/*
 * Folds a stream of input events into one state that can be queried for a whole frame. BeginFrame
 * has to run before the frame's events, because it wipes the went-down and went-up flags and drops
 * finished touches. Apply then routes each event to a pointer, touch or key method, and a touch
 * may press, move or release the pointer as well. Held flags outlast the frame, while down and up
 * flags record only the changes within it.
 */
#include "engine/input/InputState.h"

#include "engine/core/Debug.h"

#include <string>

namespace engine {

const Touch* InputState::GetTouch(int index) const {
  return index >= 0 && index < touchCount_ ? &touches_[static_cast<std::size_t>(index)] : nullptr;
}

void InputState::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Debug::LogError("The screen size must be positive; got " + std::to_string(width) + " x " +
                    std::to_string(height) + ".");
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

// A press while already held only moves the pointer, so PointerDown reports a change from up to
// down and not a repeat.
void InputState::PressPointer(const Vector2& position) {
  pointerPosition_ = position;
  if (pointerHeld_) return;
  pointerHeld_ = true;
  pointerDown_ = true;
}

void InputState::ReleasePointer(const Vector2& position) {
  pointerPosition_ = position;
  // Cleared before the held check, so that even a release with nothing held leaves no finger bound
  // to the pointer.
  pointerFinger_ = -1;
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  pointerUp_ = true;
}

void InputState::MovePointer(const Vector2& position) { pointerPosition_ = position; }

Touch* InputState::FindTouch(int fingerId) {
  for (int i = 0; i < touchCount_; ++i) {
    if (touches_[static_cast<std::size_t>(i)].fingerId == fingerId) return &touches_[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

void InputState::SetTouch(int fingerId, TouchPhase phase, const Vector2& position) {
  Touch* touch = FindTouch(fingerId);
  if (touch) {
    // Deltas add up over the events of a frame: a touch going from x 500 to 520 and then 540
    // reports 40, not 20.
    touch->deltaPosition += position - touch->position;
    const bool keepBegan =
        touch->phase == TouchPhase::Began && (phase == TouchPhase::Moved || phase == TouchPhase::Stationary);
    if (!keepBegan) touch->phase = phase;
    touch->position = position;
  } else {
    // The early return also skips the pointer, so a finger that gets no slot cannot drive it.
    if (touchCount_ == kMaxTouches) {
      Debug::LogWarning("More than " + std::to_string(kMaxTouches) + " touches at once; finger " +
                        std::to_string(fingerId) + " is ignored.");
      return;
    }
    touches_[static_cast<std::size_t>(touchCount_++)] = Touch{fingerId, phase, position, Vector2(0.0f)};
  }
  if (pointerFollowsTouches_) DrivePointerFromTouch(fingerId, phase, position);
}

void InputState::DrivePointerFromTouch(int fingerId, TouchPhase phase, const Vector2& position) {
  const bool lifted = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  if (pointerFinger_ == fingerId) {
    if (lifted) {
      ReleasePointer(position);
    } else {
      MovePointer(position);
    }
  } else if (phase == TouchPhase::Began && !pointerHeld_) {
    PressPointer(position);
    pointerFinger_ = fingerId;
  }
}

void InputState::PressKey(KeyCode key) {
  // The IsKey test comes first because it keeps None and Count from being used as bitset indices.
  if (!IsKey(key) || keysHeld_[Index(key)]) return;
  keysHeld_.set(Index(key));
  keysDown_.set(Index(key));
}

void InputState::ReleaseKey(KeyCode key) {
  if (!IsKey(key) || !keysHeld_[Index(key)]) return;
  keysHeld_.reset(Index(key));
  keysUp_.set(Index(key));
}

void InputState::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::PointerDown: PressPointer(event.position); break;
    case InputEventKind::PointerUp: ReleasePointer(event.position); break;
    case InputEventKind::PointerMove: MovePointer(event.position); break;
    case InputEventKind::Touch: SetTouch(event.fingerId, event.phase, event.position); break;
    case InputEventKind::KeyDown: PressKey(event.key); break;
    case InputEventKind::KeyUp: ReleaseKey(event.key); break;
  }
}

void InputState::BeginFrame() {
  pointerDown_ = false;
  pointerUp_ = false;
  keysDown_.reset();
  keysUp_.reset();
  // Compacts the array in place, keeping the order of the remaining touches. If finger 0 ended and
  // finger 1 is still down, finger 1 moves from index 1 to 0, so follow a touch across frames by
  // fingerId, not by index.
  int write = 0;
  for (int i = 0; i < touchCount_; ++i) {
    Touch touch = touches_[static_cast<std::size_t>(i)];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2(0.0f);
    touches_[static_cast<std::size_t>(write++)] = touch;
  }
  touchCount_ = write;
}

}  // namespace engine
