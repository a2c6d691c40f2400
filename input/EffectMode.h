#pragma once
// What an axis mapping changes on its target.

#include <cstdint>

namespace GameFramework::InputFramework {

enum class EffectMode : std::int32_t { Translation = 0, Rotation = 1, Scale = 2 };

}  // namespace GameFramework::InputFramework
