/*
 * Defines the three kinds of change a mapping can make, with the names used for them in
 * serialization.
 */
#pragma once
// What an axis mapping changes on its target.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::InputFramework {

enum class EffectMode : std::int32_t { Translation = 0, Rotation = 1, Scale = 2 };

}  // namespace GameFramework::InputFramework

// A new enumerator needs its own pair here as well as a case in InputInfo's switches.
AF_ENUM_NAMES(GameFramework::InputFramework::EffectMode,
              {GameFramework::InputFramework::EffectMode::Translation, "Translation"},
              {GameFramework::InputFramework::EffectMode::Rotation, "Rotation"},
              {GameFramework::InputFramework::EffectMode::Scale, "Scale"});
