#pragma once
// The kinds of screens a level registers with its UI manager.

#include <cstdint>

namespace GameFramework::UI {

enum class GameCanvas : std::int32_t {
  Menu = 0,
  LevelComplete = 1,
  GameOver = 2,
  LevelNumber = 3,
  Treasure = 4,
  HUD = 5,
  Pause = 6,
  Debug = 7,
};

}  // namespace GameFramework::UI
