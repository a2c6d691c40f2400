#pragma once
// A pair of target axes. Level data may name one; no operation reads it.

#include <cstdint>

namespace GameFramework::InputFramework {

enum class Plane : std::int32_t { YZ = 0, XZ = 1, XY = 2 };

}  // namespace GameFramework::InputFramework
