/*
 * Checks how a progress slider turns the player's z position into a value from 0 to 1 and when it
 * ends the level. The fixture starts a level, then adds a slider and the tracking component to one
 * object. Each test moves the player, steps whole frames and reads the slider, the completion flag
 * and the game state. Moving the player changes nothing by itself: the slider is read only after a
 * step.
 */
#include "ui/LevelProgressSlider.h"

#include "engine/core/Debug.h"
#include "engine/ui/Slider.h"
#include "flow/LevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using GameFramework::GameManager;
using GameFramework::UI::LevelProgressSlider;
using GameFramework::UI::TrackableValues;

// A running level with a progress slider that follows the player's z from 10 to 30.
class LevelProgressSliderTest : public flowtest::LevelFixture {
 protected:
  void SetUp() override {
    Boot(1);
    GameManager::StartGame();
    // Both components are added and the tracking fields filled before the batch closes, so the
    // tracker is complete by the time its object is activated.
    world.BeginActivationBatch();
    engine::SceneObject& object = world.CreateObject("Progress");
    slider = &object.AddComponent<engine::Slider>();
    progress = &object.AddComponent<LevelProgressSlider>();
    progress->targetObject = &Player();
    progress->valueToProgress = TrackableValues::ZPosition;
    progress->startTrackedValue = 10.0f;
    progress->endTrackedValue = 30.0f;
    world.EndActivationBatch();
  }

  engine::SceneObject& Player() const { return Level().GetPlayerController()->Owner(); }
  void PlaceAt(float z) { Player().GetTransform().SetPosition({0.0f, 0.0f, z}); }

  engine::Slider* slider = nullptr;
  LevelProgressSlider* progress = nullptr;
};

struct ProgressCase {
  const char* name;
  friend void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }
  float start, end, z;
  float value;
  bool complete;
};

class ProgressValueTest : public LevelProgressSliderTest, public ::testing::WithParamInterface<ProgressCase> {};

// The expected share is (z - start) / (end - start), held between 0 and 1. With bounds 10 and 30,
// z = 20 gives 10 / 20 = 0.5, while z = 45 gives 1.75 and reads as 1.
TEST_P(ProgressValueTest, SliderReadsTheClampedShareAndCompletesFromTheEnd) {
  const ProgressCase& c = GetParam();
  progress->startTrackedValue = c.start;
  progress->endTrackedValue = c.end;
  PlaceAt(c.z);
  Step();
  // Equal bounds leave a span of zero, and at z = 20 the plain division would be 0 / 0. The
  // expected value is 0 below the shared bound and 1 from it onwards.
  EXPECT_FALSE(std::isnan(slider->Value()));
  EXPECT_FLOAT_EQ(slider->Value(), c.value);
  EXPECT_EQ(progress->IsLevelComplete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ProgressValueTest,
    ::testing::Values(ProgressCase{"BeforeTheStart", 10, 30, 0, 0.0f, false},
                      ProgressCase{"Halfway", 10, 30, 20, 0.5f, false},
                      ProgressCase{"AtTheEnd", 10, 30, 30, 1.0f, true},
                      ProgressCase{"PastTheEnd", 10, 30, 45, 1.0f, true},
                      ProgressCase{"EqualBoundsBefore", 20, 20, 19.5f, 0.0f, false},
                      ProgressCase{"EqualBoundsAt", 20, 20, 20, 1.0f, true},
                      ProgressCase{"EqualBoundsPast", 20, 20, 21, 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Reaching the end takes two frames: the step at z = 30 only sets the completion flag, and the
// next step ends the game. The five further steps leave the player past the end, yet the log must
// still hold a single entry.
TEST_F(LevelProgressSliderTest, TheLevelIsWonOnTheFrameAfterTheEndAndOnlyOnce) {
  PlaceAt(29.0f);
  Step();
  EXPECT_FALSE(progress->IsLevelComplete());
  PlaceAt(30.0f);
  Step();
  EXPECT_TRUE(progress->IsLevelComplete());
  EXPECT_FALSE(GameManager::gameEnded) << "not in the frame that reached the end";
  Step();
  EXPECT_TRUE(GameManager::gameEnded);
  EXPECT_TRUE(Shown(flowtest::GameCanvas::LevelComplete));
  Step(5);
  EXPECT_EQ(engine::Debug::Count("Game Ended. Was Level Completed: True"), 1) << "the repeats are ignored";
}

TEST_F(LevelProgressSliderTest, TrackingGoesOnWhilePaused) {
  GameManager::PauseGame();
  PlaceAt(20.0f);
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(LevelProgressSliderTest, AnUnknownAxisIsReportedEveryFrameAndTheSliderStays) {
  PlaceAt(20.0f);
  Step();
  // The value 3 is cast in to stand outside the axes that are tracked. The first step left the
  // slider at 0.5; z = 30 would normally give 1 and complete the level, so an unchanged 0.5 shows
  // that the bad axis stops the update.
  progress->valueToProgress = static_cast<TrackableValues>(3);
  PlaceAt(30.0f);
  Step(2);
  EXPECT_EQ(engine::Debug::Count("A value seems to be assigned that has no legitimate tracking. Please change the "
                                 "tracker or add new functionality"),
            2);
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  EXPECT_FALSE(progress->IsLevelComplete());
}

}  // namespace
