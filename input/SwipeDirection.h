#pragma once
// The direction in which the finger moved during a swipe.

#include <cstdint>

namespace GameFramework::InputFramework {

enum class SwipeDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

}  // namespace GameFramework::InputFramework
