#pragma once
// What a movement component does when its entity initialises it.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::EC {

enum class StartMode : std::int32_t {
  None = 0,            // stay idle until started
  StartOnPlay = 1,     // start at once
  StartAfterTime = 2,  // start after the component's delay
};

}  // namespace GameFramework::EC

AF_ENUM_NAMES(GameFramework::EC::StartMode, {GameFramework::EC::StartMode::None, "None"},
              {GameFramework::EC::StartMode::StartOnPlay, "StartOnPlay"},
              {GameFramework::EC::StartMode::StartAfterTime, "StartAfterTime"});
