#pragma once
// What a movement component does when its entity initialises it.

#include <cstdint>

namespace GameFramework::EC {

enum class StartMode : std::int32_t {
  None = 0,            // stay idle until started
  StartOnPlay = 1,     // start at once
  StartAfterTime = 2,  // start after the component's delay
};

}  // namespace GameFramework::EC
