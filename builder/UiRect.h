#pragma once
// A UI rectangle as level data: `size` pixels with its centre at `position`
// from the anchor, a fraction of the parent's rectangle (its centre by default).

#include "engine/core/Math.h"

namespace builder {

struct UiRect {
  engine::Vector2 position{0.0f};
  engine::Vector2 size{100.0f, 100.0f};
  engine::Vector2 anchor{0.5f, 0.5f};
};

}  // namespace builder
