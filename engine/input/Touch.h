#pragma once
// One finger on the screen during one frame. Positions are pixels, origin
// bottom-left, y up; deltaPosition is the movement since the previous frame.

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Canceled;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};
};

}  // namespace engine
