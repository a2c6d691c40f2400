#pragma once
// What a UI element hears when a pointer goes down on it.

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  Vector2 position{0.0f};  // pixels, origin bottom-left, y up
  int pointerId = -1;      // the finger id of a touch; -1 for the mouse
};

}  // namespace engine
