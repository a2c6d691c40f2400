#pragma once
// Which world coordinate of its target a level progress slider follows.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::UI {

enum class TrackableValues : std::int32_t {
  XPosition = 0,
  YPosition = 1,
  ZPosition = 2,
};

}  // namespace GameFramework::UI

AF_ENUM_NAMES(GameFramework::UI::TrackableValues, {GameFramework::UI::TrackableValues::XPosition, "XPosition"},
              {GameFramework::UI::TrackableValues::YPosition, "YPosition"},
              {GameFramework::UI::TrackableValues::ZPosition, "ZPosition"});
