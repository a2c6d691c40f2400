#pragma once
// One input event at a frame, the unit that scripted input and recordings
// are made of. Which fields matter depends on the kind.

#include "engine/input/KeyCode.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

#include <cstdint>

namespace engine {

enum class InputEventKind : std::uint8_t { PointerDown, PointerUp, PointerMove, Touch, KeyDown, KeyUp };

struct InputEvent {
  std::uint64_t frame = 0;  // World frame count at which the event applies (the first frame is 1)
  InputEventKind kind = InputEventKind::PointerMove;
  Vector2 position{0.0f};                // pointer and touch events
  int fingerId = 0;                      // touch events
  TouchPhase phase = TouchPhase::Began;  // touch events
  KeyCode key = KeyCode::None;           // key events
};

}  // namespace engine
