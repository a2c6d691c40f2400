#pragma once
// Which world coordinate of its target a level progress slider follows.

#include <cstdint>

namespace GameFramework::UI {

enum class TrackableValues : std::int32_t {
  XPosition = 0,
  YPosition = 1,
  ZPosition = 2,
};

}  // namespace GameFramework::UI
