#pragma once
// The gesture axis (screen x or screen y) that feeds an axis mapping.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::InputFramework {

enum class InputAxis : std::int32_t { Horizontal = 0, Vertical = 1 };

}  // namespace GameFramework::InputFramework

AF_ENUM_NAMES(GameFramework::InputFramework::InputAxis,
              {GameFramework::InputFramework::InputAxis::Horizontal, "Horizontal"},
              {GameFramework::InputFramework::InputAxis::Vertical, "Vertical"});
