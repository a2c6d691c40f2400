/*
 * Tests which bonus sections a level gets and how time on a reward tile completes it. The hooks
 * configureBonus and customize, and startLevel, must be set before Boot to shape the first level;
 * later levels come from Load or Reload followed by steps. The results are the board objects found
 * in the world, the flag that asks for the treasure screen, and the screen shown at the end of the
 * game.
 */
#include "flow/BonusSection.h"

#include "engine/physics/BoxCollider.h"
#include "engine/core/Debug.h"
#include "engine/physics/RigidBody.h"
#include "flow/LevelFixture.h"
#include "flow/RewardMultiplierSection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using flowtest::GameCanvas;
using GameFramework::BonusSection;
using GameFramework::BonusSectionInformation;
using GameFramework::BonusSectionOrder;
using GameFramework::BonusSectionPlacement;
using GameFramework::BonusSectionType;
using GameFramework::GameManager;

constexpr auto kBoard = BonusSectionType::RewardMultiplierBoard;
constexpr auto kChest = BonusSectionType::ThreeKeysAndAChest;
constexpr auto kEvery = BonusSectionPlacement::EndOfEveryLevel;
constexpr auto kAfter = BonusSectionPlacement::AfterCertainNumberOfLevels;

TEST(BonusSectionDueRuleTest, DurationIsDividedByTheLevelIndex) {
  // An entry placed after a number of levels is due when duration % levelIndex is 0: for 3 that
  // holds at index 1 and 3 but not at 2 (remainder 1) or 6 (remainder 3). Index 0 cannot be
  // divided by, and there only duration 0 is due. End of every level ignores both numbers.
  const struct {
    BonusSectionPlacement placement;
    int duration, levelIndex;
    bool due;
  } cases[] = {
      {kAfter, 3, 0, false}, {kAfter, 3, 1, true}, {kAfter, 3, 2, false}, {kAfter, 3, 3, true},
      {kAfter, 3, 6, false}, {kAfter, 0, 0, true}, {kAfter, 0, 5, true},  {kAfter, 6, 3, true},
      {kAfter, 3, -1, true}, {kEvery, 3, 0, true}, {kEvery, 3, 6, true},
  };
  for (const auto& c : cases) {
    BonusSectionInformation section{kChest, c.placement, c.duration};
    EXPECT_EQ(section.IsDue(c.levelIndex), c.due)
        << "duration " << c.duration << " index " << c.levelIndex << " placement " << static_cast<int>(c.placement);
  }
  // INT32_MIN % -1 overflows in C++ and can trap, so this pair must be answered without doing the
  // division.
  EXPECT_TRUE((BonusSectionInformation{kChest, kAfter, INT32_MIN}.IsDue(-1)));
}

class BonusSectionTest : public flowtest::LevelFixture {
 protected:
  void Sections(BonusSectionOrder order, std::vector<BonusSectionInformation> sections) {
    // Copies both arguments, because the hook runs later, when the level is built.
    configureBonus = [order, sections](BonusSection& bonus) {
      bonus.orderOfApperanceOfBonusSections = order;
      bonus.informationOnBonusSections = sections;
    };
  }
  std::vector<engine::SceneObject*> Boards() const {
    std::vector<engine::SceneObject*> boards;
    for (engine::Transform* transform : world.FindObjectsOfType<engine::Transform>()) {
      if (transform->Owner().Name() == "RewardMultiplierBoard") boards.push_back(&transform->Owner());
    }
    return boards;
  }
};

TEST_F(BonusSectionTest, SequentialOrderRunsEveryDueEntry) {
  // At index 1 all three are due, the chest because 3 % 1 is 0. The equal board entries show that
  // duplicates are not merged.
  Sections(BonusSectionOrder::Sequential, {{kBoard, kEvery, 3}, {kBoard, kEvery, 3}, {kChest, kAfter, 3}});
  startLevel = 1;
  Boot();
  const auto boards = Boards();
  ASSERT_EQ(boards.size(), 2u);
  for (engine::SceneObject* board : boards) {
    EXPECT_EQ(board->GetTransform().Position(), engine::Vector3(0.0f, 0.0f, 50.0f));
    EXPECT_EQ(board->SceneIndex(), 1) << "the board goes with its level";
  }
  EXPECT_TRUE(UI().needTreasureCanvasAtEndOfLevel) << "the chest is due at index 1";
}

TEST_F(BonusSectionTest, ChestAtADueLevelShowsTheTreasureScreenBeforeLevelComplete) {
  Sections(BonusSectionOrder::Sequential, {{kChest, kAfter, 3}});
  const struct {
    int levelIndex;
    bool treasure;
  } cases[] = {{0, false}, {3, true}};
  Boot(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelIndex);
    Level().Load(c.levelIndex, false);
    // The load needs frames to take effect, so the flag is read only after these steps.
    Step(2);
    EXPECT_EQ(UI().needTreasureCanvasAtEndOfLevel, c.treasure);
    GameManager::StartGame();
    GameManager::EndGame(true);
    // Exactly one of the two screens shows: a due chest puts the treasure screen in the place of
    // level complete.
    EXPECT_EQ(Shown(GameCanvas::Treasure), c.treasure);
    EXPECT_EQ(Shown(GameCanvas::LevelComplete), !c.treasure);
  }
}

TEST_F(BonusSectionTest, SequentialOrderWarnsUnlessSilenced) {
  configureBonus = [](BonusSection& bonus) { bonus.turnOffSequentialWarning = false; };
  Boot();
  EXPECT_TRUE(engine::Debug::Contains(
      "You have chosen Sequential Order for the Bonus Sections. ALL SECTIONS that satisfy the relevant conditions "
      "will be EXECUTED in this case!!!"));
}

TEST_F(BonusSectionTest, RandomOrderPicksOnlyADueEntryAndNothingWhenNoneIsDue) {
  const struct {
    const char* name;
    // At index 0 an entry with a duration other than 0 is not due, so each case has at most one
    // candidate and the random pick has a fixed result.
    std::vector<BonusSectionInformation> sections;
    std::size_t boards;
  } cases[] = {
      {"empty list", {}, 0},
      {"none due at index 0", {{kBoard, kAfter, 3}, {kChest, kAfter, 2}}, 0},
      {"one due among several", {{kChest, kAfter, 3}, {kBoard, kEvery, 3}, {kChest, kAfter, 5}}, 1},
  };
  Boot();
  // Used again after each reload, so this component must live on an object that the reload does
  // not destroy.
  auto& bonus = *Level().Owner().GetComponent<BonusSection>();
  bonus.orderOfApperanceOfBonusSections = BonusSectionOrder::Random;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bonus.informationOnBonusSections = c.sections;
    Level().Reload();
    Step(2);
    EXPECT_EQ(Boards().size(), c.boards);
    EXPECT_FALSE(UI().needTreasureCanvasAtEndOfLevel);
  }
}

// The player walks onto a trigger tile, off it, and on again, in physics steps.
class RewardTileTest : public flowtest::LevelFixture {
 protected:
  void SetUp() override {
    customize = [this](flowtest::LevelBuild& build) {
      engine::SceneObject& tile = world.CreateObject("Tile");
      auto& trigger = tile.AddComponent<engine::BoxCollider>();
      trigger.isTrigger = true;
      // Reaches one unit from the origin along x and z, so standing at kOff, ten units away, is
      // clearly outside.
      trigger.size = {2.0f, 1.0f, 2.0f};
      tileSection = &tile.AddComponent<RewardMultiplierSection>();
      build.player->GetTransform().SetPosition(kOff);
      build.player->AddComponent<engine::BoxCollider>();
      // Kinematic, so the body stays where SetPosition puts it and does not fall or get pushed
      // during the steps.
      build.player->AddComponent<engine::RigidBody>().isKinematic = true;
      engine::SceneObject& crate = world.CreateObject("Crate");
      crate.AddComponent<engine::BoxCollider>();
      // Given the same collider and kind of body as the player, so physics alone cannot explain
      // why it adds no time.
      crate.AddComponent<engine::RigidBody>().isKinematic = true;
      // On the far side of the tile, clear of both the tile and the player until a test moves it.
      crate.GetTransform().SetPosition(-kOff);
    };
    Boot();
    GameManager::StartGame();
  }
  // Moves the player in one jump; the tile notices only in the physics steps that follow.
  void Stand(engine::Vector3 where, float seconds) {
    world.FindWithTag("Player")->GetTransform().SetPosition(where);
    StepSeconds(seconds);
  }

  static constexpr engine::Vector3 kOn{0.0f, 0.0f, 0.0f};
  static constexpr engine::Vector3 kOff{0.0f, 0.0f, 10.0f};
  engine::Ref<RewardMultiplierSection> tileSection;
};

TEST_F(RewardTileTest, StaysAddUpToTheThreshold) {
  Stand(kOn, 0.6f);
  Stand(kOff, 0.5f);
  EXPECT_FALSE(GameManager::gameEnded);
  // The tolerance is just over one step of 0.02 s, as the step that enters the tile adds no time.
  EXPECT_NEAR(tileSection->lapsedTimeOnSelf, 0.6f, 0.021f) << "leaving keeps the time";
  // About 0.9 s in all, still short of the threshold. The further 0.15 s carries the sum past it,
  // which works only if the first stay was kept.
  Stand(kOn, 0.3f);
  EXPECT_FALSE(GameManager::gameEnded);
  // The first step on the tile is the enter; the stays follow it.
  StepSeconds(0.15f);
  EXPECT_TRUE(GameManager::gameEnded);
  EXPECT_TRUE(Shown(GameCanvas::LevelComplete));
  EXPECT_LT(tileSection->lapsedTimeOnSelf, 0.03f) << "reset after completing";
}

TEST_F(RewardTileTest, OnlyThePlayerAddsTime) {
  world.Find("Crate")->GetTransform().SetPosition(kOn);
  // Far longer than the player needs to finish the level, while the player itself stays at kOff.
  StepSeconds(2.0f);
  EXPECT_EQ(tileSection->lapsedTimeOnSelf, 0.0f);
  EXPECT_FALSE(GameManager::gameEnded);
}

}  // namespace
