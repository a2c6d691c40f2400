#include "demo/GameManagerObject.h"

#include "builder/SceneBuilder.h"
#include "demo/Looks.h"
#include "flow/BonusSection.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/RewardMultiplierSection.h"

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;

namespace {

using namespace GameFramework;

// Three tiles across the track; the player's run ends on the middle one.
void BuildBoardTiles(ObjectBuilder& board) {
  const struct {
    const char* name;
    float x;
    RewardType reward;
    engine::Color color;
  } tiles[] = {{"Tile x2", -2.0f, RewardType::Coins, {0.2f, 0.8f, 0.4f, 1.0f}},
               {"Tile x5", 0.0f, RewardType::Gems, {0.7f, 0.3f, 0.9f, 1.0f}},
               {"Tile x3", 2.0f, RewardType::Coins, {0.2f, 0.7f, 0.9f, 1.0f}}};
  for (const auto& tile : tiles) {
    board.Child(tile.name)
        .At({tile.x, 0.0f, 0.0f})
        .Trigger({1.8f, 0.4f, 3.0f})
        .With(Solid(engine::MeshShape::Box, tile.color, {1.8f, 0.1f, 3.0f}, {0.0f, 0.05f, 0.0f}))
        .Add<RewardMultiplierSection>(
            [&tile](RewardMultiplierSection& section) { section.typeOfReward = tile.reward; });
  }
}

}  // namespace

engine::Ref<engine::SceneObject> BuildRewardBoardTemplate(SceneBuilder& scene) {
  ObjectBuilder board = scene.Template("RewardMultiplierBoard");
  BuildBoardTiles(board);
  return board.Object();
}

void BuildGameManagerObject(SceneBuilder& scene, const engine::Ref<engine::SceneObject>& rewardBoard) {
  ObjectBuilder manager = scene.Object("GameManager");
  auto& level = manager.Add<LevelManager>([](LevelManager& l) {
    l.level = 0;
    l.loop = true;
    l.levelCount = kLevelCount;
  });
  auto& bonus = manager.Add<BonusSection>([](BonusSection& b) {
    // Every due entry runs, which is what this list wants: the board from the
    // second level on, the treasure on the second (both counted by the level index).
    b.orderOfApperanceOfBonusSections = BonusSectionOrder::Sequential;
    b.turnOffSequentialWarning = true;
    b.informationOnBonusSections = {
        {BonusSectionType::RewardMultiplierBoard, BonusSectionPlacement::AfterCertainNumberOfLevels, 2},
        {BonusSectionType::ThreeKeysAndAChest, BonusSectionPlacement::AfterCertainNumberOfLevels, 3},
    };
  });
  bonus.rewardMultiplierBoard = rewardBoard;
  bonus.rewardMultiplierBoardTransform = &manager.Child("BoardPlacement").At({0.0f, 0.0f, kTrackEnd}).Transform();
  // Last, so that its start-up finds the level manager and the bonus section configured.
  manager.Add<GameManager>([&level](GameManager& g) {
    g.levelManager = &level;
    // A lost level goes on at the checkpoint passed last, where a level has one.
    g.respawnAtCheckpointOnPlayerDeath = true;
  });
}

}  // namespace demo
