#include "utility/Utils.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GameFramework::Utility::Utils;

struct MapCase {
  const char* name;
  float input, inputStart, inputEnd, outputStart, outputEnd;
  float expected;
};

TEST(UtilsTest, MapToRangeMapsClampsAndMirrors) {
  const MapCase cases[] = {
      {"rising inside", 0.25f, 0, 1, 10, 20, 12.5f},
      {"rising below clamps", -1, 0, 1, 10, 20, 10},
      {"rising above clamps", 2, 0, 1, 10, 20, 20},
      {"equal output", 0.7f, 0, 1, 5, 5, 5},
      {"falling inside", 0.25f, 0, 1, 10, 0, 7.5f},
      {"falling below clamps", -1, 0, 1, 10, 0, 10},
      {"falling above clamps", 2, 0, 1, 10, 0, 0},
      {"falling input range", 0.25f, 1, 0, 10, 20, 17.5f},
      {"equal input, below, rising", -1, 3, 3, 10, 20, 10},
      {"equal input, at, rising", 3, 3, 3, 10, 20, 20},
      {"equal input, above, falling", 4, 3, 3, 10, 0, 0},
      {"equal input, below, falling", 2, 3, 3, 10, 0, 10},
      {"equal input, equal output", 2, 3, 3, 4, 4, 4},
  };
  for (const MapCase& c : cases) {
    const float mapped = Utils::MapToRange(c.input, c.inputStart, c.inputEnd, c.outputStart, c.outputEnd);
    EXPECT_FALSE(std::isnan(mapped)) << c.name;
    EXPECT_FLOAT_EQ(mapped, c.expected) << c.name;
  }
}

TEST(UtilsTest, FindInLevelReturnsTheTaggedObjectsComponentOrNamesTheMissingType) {
  engine::World world;
  engine::SceneObject& tagged = world.CreateObject("UI");
  tagged.SetTag("UIManager");
  auto& manager = tagged.AddComponent<GameFramework::UI::UIManager>();
  world.CreateObject("Bare").SetTag("Bare");

  EXPECT_EQ(Utils::FindInLevel<GameFramework::UI::UIManager>("UIManager"), &manager);
  EXPECT_EQ(Utils::FindInLevel<GameFramework::UI::UIManager>("Bare"), nullptr);
  EXPECT_FALSE(engine::Debug::Contains("GameFramework.UI.UIManager not found in Level!"));

  tagged.SetActive(false);
  EXPECT_EQ(Utils::FindInLevel<GameFramework::UI::UIManager>("UIManager"), nullptr);
  EXPECT_EQ(engine::Debug::Entries().back().level, engine::LogLevel::Error);
  EXPECT_EQ(engine::Debug::Entries().back().text, "GameFramework.UI.UIManager not found in Level!");
}

}  // namespace
