#pragma once
// The input of a desktop window: SDL events are queued as they arrive between
// frames and written into the frame's state when the world polls, so every
// callback of a frame sees the same input. The left mouse button is the
// primary pointer and finger 0; touch-screen fingers take the lowest free
// finger ids; keys the engine knows are keys. Positions are turned into the
// engine's pixels, origin bottom-left, y up.

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace desktop {

class WindowInput final : public engine::InputSource {
 public:
  WindowInput();

  // The window's drawable size, to place touches and flip y, and the screen
  // pixels per window pixel.
  void SetWindowSize(int width, int height, float screenScale = 1.0f);
  // Queues what the event means for input; other events are ignored.
  void Handle(const SDL_Event& event);
  void Poll(std::uint64_t frame, engine::InputState& state) override;

  // KeyCode::None for keys the engine does not report.
  static engine::KeyCode KeyFor(SDL_Keycode key);
  // A window position (origin top-left) in the engine's screen pixels.
  engine::Vector2 FromWindow(int x, int y) const;

 private:
  static constexpr int kMouseFinger = 0;

  void HandleMouseButton(const SDL_MouseButtonEvent& button, bool pressed);
  void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
  void HandleFinger(const SDL_TouchFingerEvent& finger, engine::TouchPhase phase);
  void HandleKey(const SDL_KeyboardEvent& key, bool pressed);
  // The engine finger of an SDL finger; a new one takes the lowest free id. -1 when none is free.
  int FingerOf(SDL_FingerID finger, bool claim);
  void Queue(engine::InputEventKind kind, const engine::Vector2& position = {}, int finger = 0,
             engine::TouchPhase phase = engine::TouchPhase::Began, engine::KeyCode key = engine::KeyCode::None);

  std::vector<engine::InputEvent> pending_;
  // SDL's finger behind each engine finger id in use.
  std::array<SDL_FingerID, engine::InputState::kMaxTouches> fingers_{};
  std::array<bool, engine::InputState::kMaxTouches> fingerUsed_{};
  bool mouseHeld_ = false;
  bool mouseIsFinger_ = false;  // the held mouse is finger kMouseFinger
  int width_ = 1;
  int height_ = 1;
  float scale_ = 1.0f;
};

}  // namespace desktop
