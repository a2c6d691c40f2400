#pragma once
// The engine phase in which an entity component does its per-tick work.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::EC {

enum class UpdateMode : std::int32_t {
  Normal = 0,  // each frame, with the frame's delta time
  Fixed = 1,   // each physics step, with the fixed step
  Late = 2,    // after all frame updates, with the frame's delta time
};

}  // namespace GameFramework::EC

AF_ENUM_NAMES(GameFramework::EC::UpdateMode, {GameFramework::EC::UpdateMode::Normal, "Normal"},
              {GameFramework::EC::UpdateMode::Fixed, "Fixed"}, {GameFramework::EC::UpdateMode::Late, "Late"});
