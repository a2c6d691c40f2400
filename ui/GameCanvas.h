/*
 * Numbers the screen kinds and pairs each number with a text name for serialization.
 */
#pragma once
// The kinds of screens a level registers with its UI manager.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::UI {

// The values are written out, so inserting a kind does not shift the numbers of the others.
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

// A new enumerator needs its own pair here as well.
AF_ENUM_NAMES(GameFramework::UI::GameCanvas, {GameFramework::UI::GameCanvas::Menu, "Menu"},
              {GameFramework::UI::GameCanvas::LevelComplete, "LevelComplete"},
              {GameFramework::UI::GameCanvas::GameOver, "GameOver"},
              {GameFramework::UI::GameCanvas::LevelNumber, "LevelNumber"},
              {GameFramework::UI::GameCanvas::Treasure, "Treasure"}, {GameFramework::UI::GameCanvas::HUD, "HUD"},
              {GameFramework::UI::GameCanvas::Pause, "Pause"}, {GameFramework::UI::GameCanvas::Debug, "Debug"});
