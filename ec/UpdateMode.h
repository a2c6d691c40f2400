#pragma once
// The engine phase in which an entity component does its per-tick work.

#include <cstdint>

namespace GameFramework::EC {

enum class UpdateMode : std::int32_t {
  Normal = 0,  // each frame, with the frame's delta time
  Fixed = 1,   // each physics step, with the fixed step
  Late = 2,    // after all frame updates, with the frame's delta time
};

}  // namespace GameFramework::EC
