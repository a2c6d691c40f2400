#pragma once
// The input of one frame: touches, the primary pointer and the keys. A source
// writes events into it; the queries answer for the whole frame. Fixed size:
// nothing is allocated per frame.

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

#include <array>
#include <bitset>

namespace engine {

class InputState {
 public:
  static constexpr int kMaxTouches = 10;

  // --- queries -------------------------------------------------------------
  int TouchCount() const { return touchCount_; }
  // Null when out of range.
  const Touch* GetTouch(int index) const;

  bool PointerDown() const { return pointerDown_; }  // went down this frame
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerUp_; }      // went up this frame
  Vector2 PointerPosition() const { return pointerPosition_; }
  // The finger that drives the pointer, or -1 when it is the mouse (or idle).
  int PointerFingerId() const { return pointerFinger_; }

  bool KeyDown(KeyCode key) const { return IsKey(key) && keysDown_[Index(key)]; }
  bool KeyHeld(KeyCode key) const { return IsKey(key) && keysHeld_[Index(key)]; }
  bool KeyUp(KeyCode key) const { return IsKey(key) && keysUp_[Index(key)]; }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // Refused (error logged) unless both are positive.
  void SetScreenSize(int width, int height);

  // On a touch screen the pointer follows the first finger down (the default).
  bool PointerFollowsTouches() const { return pointerFollowsTouches_; }
  void SetPointerFollowsTouches(bool follow) { pointerFollowsTouches_ = follow; }

  // --- what a source writes ------------------------------------------------
  // A press and a release in one frame give a frame that went down and up.
  void PressPointer(const Vector2& position);
  void ReleasePointer(const Vector2& position);
  void MovePointer(const Vector2& position);
  // A finger not down yet is added; a Began of this frame stays Began when the
  // same finger moves again in the frame. Ended and Canceled touches are
  // reported for one frame and then removed.
  void SetTouch(int fingerId, TouchPhase phase, const Vector2& position);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void Apply(const InputEvent& event);

  // Starts a frame: clears what happened in the last one and keeps what lasts
  // (held pointer and keys, touches still down, now Stationary).
  void BeginFrame();

 private:
  static bool IsKey(KeyCode key) { return key != KeyCode::None && key < KeyCode::Count; }
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  Touch* FindTouch(int fingerId);
  void DrivePointerFromTouch(int fingerId, TouchPhase phase, const Vector2& position);

  std::array<Touch, kMaxTouches> touches_{};
  int touchCount_ = 0;
  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  bool pointerUp_ = false;
  Vector2 pointerPosition_{0.0f};
  int pointerFinger_ = -1;
  bool pointerFollowsTouches_ = true;
  std::bitset<kKeyCount> keysDown_;
  std::bitset<kKeyCount> keysHeld_;
  std::bitset<kKeyCount> keysUp_;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
};

}  // namespace engine
