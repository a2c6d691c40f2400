#pragma once
// The target axis that an axis mapping drives.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::InputFramework {

enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

}  // namespace GameFramework::InputFramework

AF_ENUM_NAMES(GameFramework::InputFramework::Axis, {GameFramework::InputFramework::Axis::X, "X"},
              {GameFramework::InputFramework::Axis::Y, "Y"}, {GameFramework::InputFramework::Axis::Z, "Z"});
