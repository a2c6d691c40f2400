#pragma once
// What a point-of-interest record does when it fires.

#include <cstdint>

namespace GameFramework::POI {

enum class POIAction : std::int32_t {
  CallEvent = 0,
  PlayAnimation = 1,
  PauseGame = 2,
  ResumeGame = 3,
  EndGame = 4,
  SwitchInputInfo = 5,
};

}  // namespace GameFramework::POI
