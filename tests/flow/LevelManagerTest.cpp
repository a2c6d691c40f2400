/*
 * Checks how the level manager picks, refuses and follows scene loads, and what it finds in the
 * level that arrives. A load request changes the stored index at once but the scene only in the
 * next step, so the tests step before they look at the active scene. Weak references to a scene's
 * UI object tell whether that scene was replaced, and a log cleared just before a call ties the
 * messages to it. Because the manager outlives its levels, its stored references must change with
 * each load.
 */
#include "flow/LevelManager.h"

#include "engine/core/Debug.h"
#include "flow/LevelFixture.h"

#include <gtest/gtest.h>

namespace {

using GameFramework::LevelManager;

class LevelManagerTest : public flowtest::LevelFixture {};

int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }

// The parameter is the value of `loop`, and one test body holds the expectations for both.
class LoadNextPastTheEndTest : public flowtest::LevelFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadNextPastTheEndTest, LoopsBackToTheFirstSceneOnlyWithLoop) {
  loop = GetParam();
  // The last of three levels, so the next index is 3, one past the end.
  startLevel = 2;
  Boot();
  ASSERT_EQ(ActiveIndex(), 2);
  // Turns false once its object is destroyed, which shows whether the old scene was unloaded even
  // if the index looks right.
  const engine::Ref<engine::SceneObject> lastUi(world.FindWithTag("UIManager"));
  // Drops what booting logged, so the failed load must account for the one entry expected below.
  engine::Debug::Clear();

  Level().LoadNext();
  Step();
  if (loop) {
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(Level().level, 0);
    EXPECT_FALSE(lastUi);
  } else {
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(Level().level, 2);
    EXPECT_TRUE(lastUi);
    ASSERT_EQ(engine::Debug::Entries().size(), 1u);
    EXPECT_EQ(engine::Debug::Entries()[0].text, "Couldn't load level 3");
  }
}

INSTANTIATE_TEST_SUITE_P(Loop, LoadNextPastTheEndTest, ::testing::Bool());

TEST_F(LevelManagerTest, OutOfRangeIndexChangesNothing) {
  Boot();
  const engine::Ref<engine::SceneObject> ui(world.FindWithTag("UIManager"));
  const struct {
    int index;
    bool resetOnLast;
  } cases[] = {{3, false}, {-1, false}, {-1, true}};
  for (const auto& c : cases) {
    engine::Debug::Clear();
    Level().Load(c.index, c.resetOnLast);
    Step();
    ASSERT_FALSE(engine::Debug::Entries().empty());
    EXPECT_EQ(engine::Debug::Entries().front().text, "Couldn't load level " + std::to_string(c.index));
    EXPECT_EQ(Level().level, 0);
    EXPECT_TRUE(ui) << "the scene was not reloaded";
  }
}

TEST_F(LevelManagerTest, LoadStoresTheIndexButReloadAndNextFollowTheActiveScene) {
  Boot();
  Level().Load(1, false);
  EXPECT_EQ(Level().level, 1) << "stored before the load takes effect";
  Step();
  // Spoils the stored index on purpose. Reload must take 1 from the active scene and write it
  // back, not load scene 0.
  Level().level = 0;
  Level().Reload();
  EXPECT_EQ(Level().level, 1);
  Step();
  EXPECT_EQ(ActiveIndex(), 1);
  Level().LoadNext();
  Step();
  EXPECT_EQ(ActiveIndex(), 2);
  // GetCurrent counts from one, so the scene with index 2 is level 3.
  EXPECT_EQ(Level().GetCurrent(), 3);
}

TEST_F(LevelManagerTest, EachLoadFindsTheLevelsObjectsThenInvokesOnLevelLoaded) {
  std::vector<std::string> calls;
  Boot();
  // Added after Boot, so the list holds only the load that follows.
  Level().onLevelLoaded.AddListener([&] {
    // Reads the manager's reference inside the event. Were the event raised before the search, the
    // name of the new UI would not be there.
    calls.push_back(Level().UI() ? Level().UI()->Owner().Name() : "no UI");
  });
  Level().LoadNext();
  Step();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "UI");
  EXPECT_EQ(Level().UI(), &UI());
  EXPECT_EQ(Level().GetPlayerController(), world.FindWithTag("Player")->GetComponent<GameFramework::PlayerController>());
  EXPECT_EQ(Level().Music(), world.FindWithTag("MusicManager")->GetComponent<MusicManager>());
}

TEST_F(LevelManagerTest, ALevelWithoutItsTaggedObjectsNamesEachMissingType) {
  customize = [](flowtest::LevelBuild& build) {
    // Scene 0 keeps its tags, so Boot completes normally and the messages belong to the second
    // level.
    if (build.buildIndex != 1) return;
    build.ui->SetTag("Untagged");
    build.player->SetTag("Untagged");
    build.music->SetTag("Untagged");
  };
  Boot();
  engine::Debug::Clear();
  Level().LoadNext();
  Step();
  for (const char* text : {"GameFramework.UI.UIManager not found in Level!",
                           "GameFramework.PlayerController not found in Level!", "MusicManager not found in Level!"}) {
    EXPECT_EQ(engine::Debug::Count(text), 1) << text;
  }
  EXPECT_EQ(Level().UI(), nullptr);
  EXPECT_EQ(Level().Music(), nullptr);
  // Unlike UI, this getter and the next one report a null reference, so they must run before the
  // two log checks that follow.
  EXPECT_EQ(Level().GetUIManager(), nullptr);
  EXPECT_EQ(Level().GetPlayerController(), nullptr);
  EXPECT_TRUE(engine::Debug::Contains("UIManager not found! (variable is set to null). In GetUIManager() of GameManager"));
  EXPECT_TRUE(engine::Debug::Contains(
      "PlayerController not found! (variable is set to null). In GetPlayerController() of GameManager"));
}

// A fourth build scene past a level count of three: the road loops over the
// three levels, and the scene, loaded by index, is no level to the manager.
TEST_F(LevelManagerTest, ScenesPastTheLevelCountAreNoLevels) {
  loop = true;
  levelCount = 3;
  startLevel = 2;
  Boot(4);
  int levelsLoaded = 0;
  Level().onLevelLoaded.AddListener([&] { ++levelsLoaded; });
  // Scene 3 exists in the build list, yet the level count of 3 allows only indices 0 to 2.
  EXPECT_FALSE(Level().CanLoad(3, false));
  Level().LoadNext();
  Step();
  EXPECT_EQ(ActiveIndex(), 0) << "back to the first level, not on to the fourth scene";
  EXPECT_EQ(levelsLoaded, 1);

  engine::Debug::Clear();
  // Goes past the level manager, so its stored level stays 0 and no level-loaded event is raised.
  engine::SceneManager::LoadScene(3);
  Step();
  ASSERT_EQ(ActiveIndex(), 3);
  EXPECT_EQ(Level().UI(), nullptr) << "the scene's own UI manager is no level's";
  EXPECT_EQ(Level().Music(), nullptr);
  EXPECT_EQ(levelsLoaded, 1);
  EXPECT_EQ(Level().level, 0);
  // The manager holds no UI here because it did not look for one, so no missing object may be
  // reported.
  for (const engine::LogEntry& entry : engine::Debug::Entries()) {
    EXPECT_EQ(entry.text.find("not found in Level!"), std::string::npos) << entry.text;
  }
  // The next index counts from the active scene: 3 gives 4, which is past the levels and wraps to
  // 0.
  Level().LoadNext();
  Step();
  EXPECT_EQ(ActiveIndex(), 0) << "past the levels with the loop";
  EXPECT_EQ(levelsLoaded, 2);
}

// Uses a bare world, since Boot would fill the build list. Even index 0 with resetOnLast has
// nothing to fall back on.
TEST(LevelManagerWithoutScenesTest, LoadReportsAnEmptyBuild) {
  engine::World world;
  auto& level = world.CreateObject("GameManager").AddComponent<LevelManager>();
  level.Load(0, true);
  EXPECT_EQ(engine::Debug::Entries().back().level, engine::LogLevel::Error);
  EXPECT_EQ(engine::Debug::Entries().back().text, "No scenes on build settings!");
  EXPECT_FALSE(level.CanLoadNext());
}

}  // namespace
