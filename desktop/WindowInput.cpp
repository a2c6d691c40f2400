#include "desktop/WindowInput.h"

#include <cmath>

namespace desktop {

using engine::InputEventKind;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {
// Enough for a burst of mouse motion between two frames without growing.
constexpr std::size_t kReservedEvents = 256;
}  // namespace

WindowInput::WindowInput() { pending_.reserve(kReservedEvents); }

void WindowInput::SetWindowSize(int width, int height, float screenScale) {
  if (width > 0) width_ = width;
  if (height > 0) height_ = height;
  if (screenScale > 0.0f) scale_ = screenScale;
}

void WindowInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: HandleMouseButton(event.button, true); break;
    case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button, false); break;
    case SDL_MOUSEMOTION: HandleMouseMotion(event.motion); break;
    case SDL_FINGERDOWN: HandleFinger(event.tfinger, TouchPhase::Began); break;
    case SDL_FINGERMOTION: HandleFinger(event.tfinger, TouchPhase::Moved); break;
    case SDL_FINGERUP: HandleFinger(event.tfinger, TouchPhase::Ended); break;
    case SDL_KEYDOWN: HandleKey(event.key, true); break;
    case SDL_KEYUP: HandleKey(event.key, false); break;
    default: break;
  }
}

void WindowInput::Poll(std::uint64_t /*frame*/, engine::InputState& state) {
  for (const engine::InputEvent& event : pending_) state.Apply(event);
  pending_.clear();
}

// Finger 0 first, so that the pointer follows it as it follows a phone's first
// finger: a click is then one press, as its recording replays it, and not a
// pointer's press and a finger's.
void WindowInput::HandleMouseButton(const SDL_MouseButtonEvent& button, bool pressed) {
  // SDL also reports touches as a mouse; those arrive as fingers.
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT || pressed == mouseHeld_) return;
  mouseHeld_ = pressed;
  const Vector2 position = FromWindow(button.x, button.y);
  if (pressed) {
    // Finger 0 may already be a finger on a touch screen; then the mouse is the pointer alone.
    mouseIsFinger_ = !fingerUsed_[kMouseFinger];
    fingerUsed_[kMouseFinger] = true;
    if (mouseIsFinger_) Queue(InputEventKind::Touch, position, kMouseFinger, TouchPhase::Began);
  } else if (mouseIsFinger_) {
    mouseIsFinger_ = false;
    fingerUsed_[kMouseFinger] = false;
    Queue(InputEventKind::Touch, position, kMouseFinger, TouchPhase::Ended);
  }
  Queue(pressed ? InputEventKind::PointerDown : InputEventKind::PointerUp, position);
}

void WindowInput::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  const Vector2 position = FromWindow(motion.x, motion.y);
  Queue(InputEventKind::PointerMove, position);
  if (mouseIsFinger_) Queue(InputEventKind::Touch, position, kMouseFinger, TouchPhase::Moved);
}

void WindowInput::HandleFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
  // SDL can also report the mouse as a finger; the mouse is handled as a mouse.
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  const int id = FingerOf(finger.fingerId, phase == TouchPhase::Began);
  if (id < 0) return;
  // Touch positions are fractions of the window, top to bottom.
  const Vector2 position(finger.x * static_cast<float>(width_) * scale_,
                         (1.0f - finger.y) * static_cast<float>(height_) * scale_);
  Queue(InputEventKind::Touch, position, id, phase);
  if (phase == TouchPhase::Ended) fingerUsed_[static_cast<std::size_t>(id)] = false;
}

// A key held down repeats as more presses, which the state takes as the same hold.
void WindowInput::HandleKey(const SDL_KeyboardEvent& key, bool pressed) {
  const KeyCode code = KeyFor(key.keysym.sym);
  if (code == KeyCode::None) return;
  Queue(pressed ? InputEventKind::KeyDown : InputEventKind::KeyUp, {}, 0, TouchPhase::Began, code);
}

int WindowInput::FingerOf(SDL_FingerID finger, bool claim) {
  const auto isTouch = [this](std::size_t i) { return fingerUsed_[i] && !(i == kMouseFinger && mouseIsFinger_); };
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (isTouch(i) && fingers_[i] == finger) return static_cast<int>(i);
  }
  if (!claim) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = finger;
      return static_cast<int>(i);
    }
  }
  return -1;
}

Vector2 WindowInput::FromWindow(int x, int y) const {
  return Vector2(static_cast<float>(x), static_cast<float>(height_ - y)) * scale_;
}

void WindowInput::Queue(InputEventKind kind, const Vector2& position, int finger, TouchPhase phase, KeyCode key) {
  pending_.push_back({.frame = 0, .kind = kind, .position = position, .fingerId = finger, .phase = phase, .key = key});
}

KeyCode WindowInput::KeyFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

}  // namespace desktop
