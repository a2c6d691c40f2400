/*
 * Checks how the UI manager maps canvas kinds to scene objects and switches them as the game
 * starts, ends and is won. The customize hook edits the manager's entry list and options while a
 * level is built, so it must be set before the boot; afterwards the tests call the manager or the
 * game and compare the canvases shown. Further cases cover duplicate, removed and destroyed
 * canvases, and a scene that lacks an event system.
 */
#include "ui/UIManager.h"

#include "engine/core/Debug.h"
#include "engine/ui/EventSystem.h"
#include "flow/LevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using flowtest::GameCanvas;
using flowtest::LevelBuild;
using GameFramework::GameManager;
using GameFramework::UI::CanvasDictionaryData;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UIManagerTest : public flowtest::LevelFixture {
 protected:
  // Adds one more canvas child to the UI manager of every level.
  static engine::SceneObject& ExtraCanvas(LevelBuild& build, const char* name) {
    // Passing the manager's transform as the parent makes the new object its child, and so one of
    // the objects it switches off.
    return build.ui->GetWorld().CreateObject(name, &build.ui->GetTransform());
  }
};

TEST_F(UIManagerTest, LaterEntryOfAKindWinsWhileTheRecordingListKeepsBoth) {
  customize = [](LevelBuild& build) {
    engine::SceneObject& second = ExtraCanvas(build, "SecondMenu");
    auto& entries = build.uiManager->allUICanvases;
    // The front entry is the original menu. Marking it and the added one separates the two
    // structures: lookup by kind keeps the later entry, the recording list holds both in entry
    // order.
    entries.front().shouldUseForRecording = true;
    entries.push_back({GameCanvas::Menu, &second, true});
  };
  Boot();
  EXPECT_EQ(Canvas(GameCanvas::Menu).Name(), "SecondMenu");
  EXPECT_TRUE(Shown(GameCanvas::Menu));
  EXPECT_FALSE(world.Find("Menu")) << "the earlier menu is a child like any other: switched off";
  ASSERT_EQ(UI().VideoRecordingUICanvases().size(), 2u);
  EXPECT_EQ(UI().VideoRecordingUICanvases()[0]->Name(), "Menu");
}

TEST_F(UIManagerTest, RecordingModeShowsOnlyMarkedCanvases) {
  customize = [](LevelBuild& build) {
    build.uiManager->isRecordingFootage = true;
    for (CanvasDictionaryData& entry : build.uiManager->allUICanvases) {
      // Only the HUD is marked, so the menu stays hidden at boot and so does the end screen after
      // the win.
      entry.shouldUseForRecording = entry.canvasName == GameCanvas::HUD;
    }
  };
  Boot();
  EXPECT_THAT(ShownCanvases(), IsEmpty()) << "no menu, still paused";
  EXPECT_TRUE(GameManager::IsGamePaused());

  UI().ActivateCanvas(GameCanvas::HUD);
  GameManager::StartGame();
  GameManager::EndGame(true);
  EXPECT_THAT(ShownCanvases(), IsEmpty()) << "the HUD hides and no end screen is marked";
  // The pause canvas is already off here; switching it off again must not disturb the ended game.
  UI().DeactivateCanvas(&Canvas(GameCanvas::Pause));
  EXPECT_TRUE(GameManager::gameEnded);
}

TEST_F(UIManagerTest, TreasureScreenComesBeforeTheLevelCompleteScreen) {
  Boot();
  // The flag works for one win: LevelCompleted shows the treasure screen and clears it, and
  // resolving the treasure then brings up the level-complete screen. A second win finds the flag
  // cleared and goes straight to the plain screen.
  UI().needTreasureCanvasAtEndOfLevel = true;
  UI().LevelCompleted();
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::Menu, GameCanvas::LevelNumber, GameCanvas::Treasure));
  EXPECT_FALSE(UI().needTreasureCanvasAtEndOfLevel);

  UI().TreasureResolutionPerformed();
  EXPECT_FALSE(Shown(GameCanvas::Treasure));
  EXPECT_TRUE(Shown(GameCanvas::LevelComplete));

  UI().SetAllCanvasOff();
  UI().LevelCompleted();
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::LevelComplete)) << "a second win shows the plain screen";
}

TEST_F(UIManagerTest, KindsWithoutACanvasAreIgnored) {
  customize = [](LevelBuild& build) {
    auto& entries = build.uiManager->allUICanvases;
    // With three kinds gone, the calls below reach for canvases that do not exist. Each must pass
    // over the gap and still do the rest, so the end screens appear even when HUD or Treasure
    // cannot be switched.
    std::erase_if(entries, [](const CanvasDictionaryData& entry) {
      return entry.canvasName == GameCanvas::Pause || entry.canvasName == GameCanvas::HUD ||
             entry.canvasName == GameCanvas::Treasure;
    });
  };
  Boot();
  EXPECT_EQ(UI().CanvasOf(GameCanvas::Pause), nullptr);
  UI().ActivateCanvas(GameCanvas::Pause);
  UI().LevelFailed();
  EXPECT_TRUE(Shown(GameCanvas::GameOver));
  UI().needTreasureCanvasAtEndOfLevel = true;
  UI().LevelCompleted();
  UI().TreasureResolutionPerformed();
  EXPECT_TRUE(Shown(GameCanvas::LevelComplete));
}

TEST_F(UIManagerTest, DestroyedCanvasReadsAsUnregistered) {
  Boot();
  // The manager's entry outlives the object it names. Lookup must give null, and both a failed
  // level and switching everything off must get past the dead entry.
  world.DestroyImmediate(Canvas(GameCanvas::GameOver));
  EXPECT_EQ(UI().CanvasOf(GameCanvas::GameOver), nullptr);
  UI().LevelFailed();
  UI().SetAllCanvasOff();
  EXPECT_THAT(ShownCanvases(), IsEmpty());
}

TEST_F(UIManagerTest, SceneWithoutAnEventSystemGetsOneFromTheTemplate) {
  customize = [this](LevelBuild& build) {
    // The hook runs for each level built, so each load starts without its event system and needs a
    // copy. One instance at the end shows that copies do not pile up over the loads and that the
    // template is not counted.
    world.Destroy(*build.eventSystem);
    engine::SceneObject& source = world.CreateTemplate("EventSystemTemplate");
    source.AddComponent<engine::EventSystem>();
    build.uiManager->eventSystemTemplate = &source;
  };
  Boot();
  EXPECT_EQ(engine::Debug::Count("EventSystem was not found in Scene. Added it!!!"), 2) << "one per scene load";
  ASSERT_NE(engine::EventSystem::Current(), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<engine::EventSystem>().size(), 1u);

  TapStart();
  EXPECT_TRUE(engine::Debug::Contains("Starting Game.")) << "the copy dispatches the tap";
}

TEST_F(UIManagerTest, LevelWithAnEventSystemAddsNone) {
  Boot();
  EXPECT_FALSE(engine::Debug::Contains("EventSystem was not found in Scene. Added it!!!"));
  EXPECT_EQ(world.FindObjectsOfType<engine::EventSystem>().size(), 1u);
}

}  // namespace
