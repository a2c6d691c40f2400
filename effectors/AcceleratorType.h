/*
 * Gives the three boosts fixed numbers and text names; a new one also needs a case in
 * Accelerator::AcceleratePlayer.
 */
#pragma once
// What an accelerator boosts.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

enum class AcceleratorType : std::int32_t { Speed = 0, Size = 1, Protection = 2 };

AF_ENUM_NAMES(AcceleratorType, {AcceleratorType::Speed, "Speed"}, {AcceleratorType::Size, "Size"},
              {AcceleratorType::Protection, "Protection"});
