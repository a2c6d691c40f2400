#pragma once
// The target axis that an axis mapping drives.

#include <cstdint>

namespace GameFramework::InputFramework {

enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

}  // namespace GameFramework::InputFramework
