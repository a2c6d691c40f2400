/*
 * Pins the rules of the game's start, pause and end calls, and of the one manager object that
 * outlives scene loads. The calls and flags are static and the time scale is shared, so the tests
 * read them directly, while the log and the visible canvases show the side effects. Most tests
 * boot the fixture's game first. A call's result depends on the calls before it, so their order
 * within a test is part of what is checked.
 */
#include "flow/GameManager.h"

#include "engine/core/Analytics.h"
#include "engine/core/Debug.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "flow/LevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using flowtest::GameCanvas;
using GameFramework::GameManager;
using ::testing::ElementsAre;

class GameManagerTest : public flowtest::LevelFixture {};

// The recipe of scene 0 makes a manager object on each load, so every reload brings a rival to the
// surviving one. Each count must be back to 1 after a single step.
TEST_F(GameManagerTest, ReloadedSceneZeroBringsASecondManagerThatRemovesItself) {
  Boot();
  const engine::Ref<GameManager> first = GameManager::instance;
  ASSERT_TRUE(first);
  for (int reload = 0; reload < 2; ++reload) {
    Level().Reload();
    Step();
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<GameFramework::LevelManager>().size(), 1u);
  }
  // Scene 0 was loaded three times, once by Boot and twice by the loop, yet only the first manager
  // may initialise analytics.
  EXPECT_EQ(engine::Analytics::InitializeCount(), 1);
  // The surviving manager still serves the fresh level.
  EXPECT_EQ(Level().UI(), &UI());
}

TEST_F(GameManagerTest, StartLevelIsLoadedAndFrozenBehindItsMenu) {
  // Copied into the level manager while scene 0 is built, so it must be set before Boot.
  startLevel = 1;
  Boot();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
  // The list comes in the order of the enum's values, not in the order in which canvases were
  // opened.
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::Menu, GameCanvas::LevelNumber));
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FALSE(GameManager::IsGameRunning());
}

TEST_F(GameManagerTest, StateTableOfTheGameFlags) {
  struct Row {
    const char* action;
    void (*apply)();
    bool running, paused, ended;
    float timeScale;
  };
  // The rows run on one game, each from the state the row before left, so they cannot be
  // reordered. After the end, resuming does not make the game run, and pausing sets the pause flag
  // and a scale of 0 while the ended flag stays. Only the new start clears it.
  const Row rows[] = {
      {"start", &GameManager::StartGame, true, false, false, 1},
      {"pause", &GameManager::PauseGame, false, true, false, 0},
      {"resume", &GameManager::ResumeGame, true, false, false, 1},
      {"end", [] { GameManager::EndGame(true); }, false, false, true, 1},
      {"resume after end", &GameManager::ResumeGame, false, false, true, 1},
      {"pause after end", &GameManager::PauseGame, false, true, true, 0},
      {"start again", &GameManager::StartGame, true, false, false, 1},
  };
  Boot();
  EXPECT_FALSE(GameManager::IsGameRunning()) << "menu of the first level";
  EXPECT_TRUE(GameManager::IsGamePaused());
  for (const Row& row : rows) {
    row.apply();
    EXPECT_EQ(GameManager::IsGameRunning(), row.running) << row.action;
    EXPECT_EQ(GameManager::IsGamePaused(), row.paused) << row.action;
    EXPECT_EQ(GameManager::gameEnded, row.ended) << row.action;
    EXPECT_EQ(engine::Time::TimeScale(), row.timeScale) << row.action;
  }
}

TEST_F(GameManagerTest, StartGameLogsAndRaisesOnGameStart) {
  Boot();
  int raised = 0;
  // The event is static and the listener holds a local by reference, so it is disconnected before
  // the test returns.
  auto connection = GameManager::onGameStart.Subscribe([&] { ++raised; });
  GameManager::StartGame();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(engine::Debug::Entries().back().text, "Starting Game.");
  connection.Disconnect();
}

TEST_F(GameManagerTest, EndGameEndsALevelOnce) {
  Boot();
  GameManager::StartGame();
  // Opened by hand so that its absence from the final list proves that a win closes it.
  Canvas(GameCanvas::HUD).SetActive(true);
  GameManager::EndGame(true);
  // The first result stands: neither a repeated win nor a later loss is logged or changes the
  // screen.
  GameManager::EndGame(true);
  GameManager::EndGame(false);
  EXPECT_EQ(engine::Debug::Count("Game Ended. Was Level Completed: True"), 1);
  EXPECT_FALSE(engine::Debug::Contains("Game Ended. Was Level Completed: False"));
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::Menu, GameCanvas::LevelComplete, GameCanvas::LevelNumber));
  // The scene keeps running behind the end screen.
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, LossClosesThePauseScreenAndShowsGameOverOverTheHud) {
  Boot();
  GameManager::StartGame();
  // Clears the menu and the level number, which StartGame leaves open, so the final list holds
  // only what the loss left.
  UI().SetAllCanvasOff();
  Canvas(GameCanvas::HUD).SetActive(true);
  Canvas(GameCanvas::Pause).SetActive(true);
  GameManager::EndGame(false);
  EXPECT_EQ(engine::Debug::Count("Game Ended. Was Level Completed: False"), 1);
  EXPECT_THAT(ShownCanvases(), ElementsAre(GameCanvas::GameOver, GameCanvas::HUD));
}

TEST_F(GameManagerTest, EndGameWithoutAUiManagerStillEndsTheLevel) {
  Boot();
  GameManager::StartGame();
  // Only the level manager forgets the UI. The object stays in the scene, and Shown finds it by
  // tag, so the last check still works.
  Level().SetUI(nullptr);
  GameManager::EndGame(true);
  EXPECT_TRUE(GameManager::gameEnded);
  EXPECT_TRUE(engine::Debug::Contains("Game Ended. Was Level Completed: True"));
  EXPECT_FALSE(Shown(GameCanvas::LevelComplete));
}

// Counts once when it starts and once for each later frame, without end. The counter must outlive
// the routine.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::NextFrame();
  }
}

TEST_F(GameManagerTest, PersistentRoutineSurvivesSceneLoads) {
  int frames = 0;
  GameManager::StartPersistentRoutine(CountFrames(&frames));
  EXPECT_EQ(frames, 0) << "no instance: nothing runs";

  Boot();
  GameManager::StartPersistentRoutine(CountFrames(&frames));
  Level().LoadNext();
  Step(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
  // One count from the start and three from the stepped frames, so the scene change neither
  // stopped nor restarted the routine.
  EXPECT_EQ(frames, 4);
}

}  // namespace
