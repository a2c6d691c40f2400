/*
 * Checks two helpers: MapToRange, a linear remap clamped to its output range, and FindInLevel,
 * which finds a component through the tag of its object. The first two tests run tables of worked
 * cases through MapToRange, ordinary ones and then those at the edge of float. The third sweeps a
 * grid of values and checks only that the result stays in bounds. The last builds a small world
 * and reads the debug log, so the order of its lookups matters.
 */
#include "utility/Utils.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using GameFramework::Utility::Utils;

// One table row: the numbers stand in the argument order of MapToRange, and the name is printed
// when the row fails.
struct MapCase {
  const char* name;
  float input, inputStart, inputEnd, outputStart, outputEnd;
  float expected;
};

TEST(UtilsTest, MapToRangeMapsClampsAndMirrors) {
  // Inside the range the result is start plus fraction times span: 0.25 of 0..1 onto 10..20 gives
  // 12.5. A falling input range of 1..0 makes 0.25 the fraction 0.75, hence 17.5. Equal input
  // bounds act as a step: below them the output start, at or above them the output end.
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

TEST(UtilsTest, MapToRangeStaysANumberWhereFloatsRunOut) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float huge = std::numeric_limits<float>::max();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Subtracting the output bounds -huge and huge would overflow to infinity, yet the midpoint must
  // still come out as 0. A NaN in the input or in an input bound must give the output start.
  const MapCase cases[] = {
      {"input bounds a denormal apart, at the start", 0, 0, tiny, 10, 20, 10},
      {"input bounds a denormal apart, at the end", tiny, 0, tiny, 10, 20, 20},
      {"input bounds one step apart", 1, 1, std::nextafter(1.0f, 2.0f), 10, 20, 10},
      {"rising output wider than a float", 0.5f, 0, 1, -huge, huge, 0},
      {"rising output wider than a float, a quarter in", 0.25f, 0, 1, -huge, huge, -huge / 2},
      {"falling output wider than a float", 0.25f, 0, 1, huge, -huge, huge / 2},
      {"falling output whose bounds add past a float", 0.5f, 0, 1, huge, huge / 2, huge * 0.75f},
      {"input far outside wide input bounds", huge, -huge, huge / 2, 10, 20, 20},
      {"infinite input, rising", inf, 0, 1, 10, 20, 20},
      {"infinite input below, falling", -inf, 0, 1, 10, 0, 10},
      {"NaN input, rising", nan, 0, 1, 10, 20, 10},
      {"NaN input, falling", nan, 0, 1, 10, 0, 10},
      {"NaN input, equal output", nan, 0, 1, 5, 5, 5},
      {"NaN input, equal input bounds", nan, 3, 3, 10, 0, 10},
      {"NaN input bound", 0.5f, nan, 1, 10, 20, 10},
  };
  for (const MapCase& c : cases) {
    EXPECT_FLOAT_EQ(Utils::MapToRange(c.input, c.inputStart, c.inputEnd, c.outputStart, c.outputEnd), c.expected)
        << c.name;
  }
}

TEST(UtilsTest, MapToRangeOfEveryFiniteInputLiesInsideTheOutputRange) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float huge = std::numeric_limits<float>::max();
  // Twelve values in five nested loops make 248,832 calls, covering rising, falling and equal
  // bounds on both sides.
  const float values[] = {-huge, -1e20f, -1, -tiny, 0, tiny, 1e-20f, 0.3f, 1, std::nextafter(1.0f, 2.0f), 1e8f, huge};
  for (float inputStart : values) {
    for (float inputEnd : values) {
      for (float outputStart : values) {
        for (float outputEnd : values) {
          for (float input : values) {
            const float mapped = Utils::MapToRange(input, inputStart, inputEnd, outputStart, outputEnd);
            // The output range may fall, so its bounds are sorted first. A NaN fails both
            // comparisons and so counts as outside.
            const bool inside = mapped >= std::min(outputStart, outputEnd) && mapped <= std::max(outputStart, outputEnd);
            if (!inside) {
              ADD_FAILURE() << "MapToRange(" << input << ", " << inputStart << ", " << inputEnd << ", " << outputStart
                            << ", " << outputEnd << ") = " << mapped;
              // Stops at the first bad combination, which keeps one fault from printing thousands
              // of failures.
              return;
            }
          }
        }
      }
    }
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
  // This must come before the object is deactivated, because the lookup after that logs this very
  // message. A tagged object without the component gives null and no such entry.
  EXPECT_FALSE(engine::Debug::Contains("GameFramework.UI.UIManager not found in Level!"));

  // An inactive object is not found by its tag, so the same lookup that succeeded above now
  // returns null and logs an error as its latest entry.
  tagged.SetActive(false);
  EXPECT_EQ(Utils::FindInLevel<GameFramework::UI::UIManager>("UIManager"), nullptr);
  EXPECT_EQ(engine::Debug::Entries().back().level, engine::LogLevel::Error);
  EXPECT_EQ(engine::Debug::Entries().back().text, "GameFramework.UI.UIManager not found in Level!");
}

}  // namespace
