/*
 * Covers the player's launch speed, its delayed end of the level and its link to the entity on the
 * same object. The speed test needs only a bare world and reads a value for each marker position.
 * The others boot the game and count time in frames, because the delayed end waits in game time
 * and belongs to the level's scene. The kill count is a static, so the tests that show it set it
 * first.
 */
#include "flow/PlayerController.h"

#include "engine/core/Debug.h"
#include "ec/Entity.h"
#include "flow/LevelFixture.h"
#include "game/ArtilleryHitComponent.h"

#include <gtest/gtest.h>

namespace {

using flowtest::GameCanvas;
using GameFramework::GameManager;
using GameFramework::PlayerController;

TEST(PlayerControllerVelocityTest, FinalVelocityFollowsTheMarkersLocalZ) {
  engine::World world;
  auto& player = world.CreateObject("Player").AddComponent<PlayerController>();
  EXPECT_FLOAT_EQ(player.GetFinalVelocity(), 20.0f) << "no marker";

  engine::SceneObject& marker = world.CreateObject("Marker", &player.GetTransform());
  player.marker = &marker;
  const struct {
    float z, expected;
  } cases[] = {{0.0f, 6.546f}, {4.929103f, 6.546f}, {20.0f, 14.695f}, {29.81007f, 20.0f}, {100.0f, 20.0f}};
  for (const auto& c : cases) {
    marker.GetTransform().SetLocalPosition({0.0f, 0.0f, c.z});
    EXPECT_NEAR(player.GetFinalVelocity(), c.expected, 1e-3f) << "z " << c.z;
  }
}

class DelayedEndGameTest : public flowtest::LevelFixture {
 protected:
  PlayerController& Player() const { return *world.FindWithTag("Player")->GetComponent<PlayerController>(); }
};

TEST_F(DelayedEndGameTest, WinsAfterTheDelayAndCountsTheKillsUp) {
  ArtilleryHitComponent::DestroyedEnemies = 2;
  Boot();
  GameManager::StartGame();
  Player().DelayedEndGame(0.5f);
  StepSeconds(0.4f);
  EXPECT_FALSE(GameManager::gameEnded);
  // 24 frames have passed and 6 more make 30, exactly the half second asked for. The first kill
  // shows in that same frame and the second by 15 frames later.
  StepSeconds(0.1f);
  EXPECT_TRUE(GameManager::gameEnded);
  EXPECT_TRUE(Shown(GameCanvas::LevelComplete));
  EXPECT_EQ(LevelCompleteText("Kills").text, "1");
  StepSeconds(0.25f);
  EXPECT_EQ(LevelCompleteText("Kills").text, "2");
  EXPECT_EQ(LevelCompleteText("Score").text, "200");
}

TEST_F(DelayedEndGameTest, ShowsTheCountEvenWhenTheLevelHadAlreadyEnded) {
  ArtilleryHitComponent::DestroyedEnemies = 1;
  Boot();
  GameManager::StartGame();
  GameManager::EndGame(true);
  // The second end is ignored and not logged again, but the count must still run, or the labels
  // would stay unfilled.
  Player().DelayedEndGame(0.1f);
  StepSeconds(0.1f);
  EXPECT_EQ(engine::Debug::Count("Game Ended. Was Level Completed: True"), 1);
  EXPECT_EQ(LevelCompleteText("Kills").text, "1");
  EXPECT_EQ(LevelCompleteText("Score").text, "100");
}

TEST_F(DelayedEndGameTest, PendingEndGoesWithTheLevelScene) {
  Boot();
  GameManager::StartGame();
  Player().DelayedEndGame(0.5f);
  Level().LoadNext();
  // Twice the delay, so an end that had survived the scene change would have fired by now.
  StepSeconds(1.0f);
  EXPECT_FALSE(GameManager::gameEnded);
}

TEST_F(DelayedEndGameTest, PlayerEntityIsTakenFromItsObjectOnCreation) {
  // The entity is added after the controller, yet is found, because hooks wait until the whole
  // recipe has run.
  customize = [](flowtest::LevelBuild& build) { build.player->AddComponent<GameFramework::EC::Entity>(); };
  Boot();
  EXPECT_EQ(Player().Entity(), world.FindWithTag("Player")->GetComponent<GameFramework::EC::Entity>());
  EXPECT_NE(Player().Entity(), nullptr);
}

}  // namespace
