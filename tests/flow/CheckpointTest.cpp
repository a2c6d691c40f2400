/*
 * Checks where a loss sends the player, through contacts that the physics finds rather than direct
 * calls into the checkpoint. The fixture stores a recipe hook before it boots, so both zones are
 * in place when the level's own hooks run. A test then walks the player through a zone, ends the
 * level as lost and reads the player's transform, the game flags and the canvases. The respawn
 * option is a field of the live manager, so it can be set only after boot.
 */
#include "flow/Checkpoint.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "flow/LevelFixture.h"
#include "flow/PointOfInterest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using flowtest::GameCanvas;
using GameFramework::Checkpoint;
using GameFramework::GameManager;
using GameFramework::EC::LifeComponent;
using engine::Vector3;

// Every level has two checkpoints along z, each with its own zone and a
// respawn point beside it, and a player with a collider and health.
class CheckpointTest : public flowtest::LevelFixture {
 protected:
  // A zone is 4 units deep, so A covers z 8 to 12 and B covers z 18 to 22. They do not overlap,
  // and a visit to one centre touches one zone.
  static constexpr Vector3 kZoneA{0.0f, 0.0f, 10.0f};
  static constexpr Vector3 kZoneB{0.0f, 0.0f, 20.0f};
  static constexpr Vector3 kPointScale{1.0f, 1.5f, 1.0f};

  // Read by Build while a scene loads, so a change counts only for scenes loaded after it.
  bool withRespawnPoints = true;

  void SetUp() override {
    // Must be assigned before Boot, which loads the first scene. The hook stays set, so a reload
    // builds both zones again.
    customize = [this](flowtest::LevelBuild& build) {
      build.player->AddComponent<engine::BoxCollider>();
      build.player->AddComponent<GameFramework::EC::Entity>();
      build.player->AddComponent<LifeComponent>(100.0f);
      Build(*build.player, "CheckpointA", kZoneA);
      Build(*build.player, "CheckpointB", kZoneB);
    };
    Boot();
    // Boot leaves the game behind its menu with a time scale of 0. StartGame sets it to 1, so the
    // steps in Visit move the simulation on.
    GameManager::StartGame();
  }

  void Build(engine::SceneObject& player, const char* name, const Vector3& position) {
    engine::World& w = player.GetWorld();
    engine::SceneObject& zone = w.CreateObject(name);
    zone.GetTransform().SetPosition(position);
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {4.0f, 4.0f, 4.0f};
    auto& checkpoint = zone.AddComponent<Checkpoint>();
    checkpoint.connectedPOI = &zone.AddComponent<GameFramework::POI::PointOfInterest>();
    // Leaves checkpointRespawnTransform unset, the state in which a loss has nowhere to put the
    // player.
    if (!withRespawnPoints) return;
    engine::SceneObject& point = w.CreateObject(std::string(name) + " Respawn");
    // The zone reaches 2 units to each side and the point stands 3 units away, 1 unit clear of the
    // box.
    point.GetTransform().SetPosition(position + Vector3(3.0f, 0.0f, 0.0f));
    // The turn and the uneven scale differ from an untouched transform, so a respawn that copied
    // only the position would fail the test.
    point.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    point.GetTransform().SetLocalScale(kPointScale);
    checkpoint.checkpointRespawnTransform = &point.GetTransform();
  }

  engine::SceneObject& Player() const { return *world.FindWithTag("Player"); }
  LifeComponent& Life() const { return *Player().GetComponent<LifeComponent>(); }
  Checkpoint& Named(const char* name) const { return *world.Find(name)->GetComponent<Checkpoint>(); }
  static void RespawnOn() { GameManager::instance.Get()->respawnAtCheckpointOnPlayerDeath = true; }

  // Walks the player into a zone and out again, one physics step each.
  void Visit(const Vector3& zone) {
    Player().GetTransform().SetPosition(zone);
    Step();
    // Parking far from both zones ends the contact, so the next visit to the same zone is a new
    // entry.
    Player().GetTransform().SetPosition({0.0f, 0.0f, -50.0f});
    Step();
  }
};

TEST_F(CheckpointTest, TheLastTouchedCheckpointIsTheActivatedOne) {
  EXPECT_EQ(Checkpoint::ActivatedCheckpoint(), nullptr);
  Visit(kZoneA);
  EXPECT_EQ(Checkpoint::ActivatedCheckpoint(), &Named("CheckpointA"));
  Visit(kZoneB);
  EXPECT_EQ(Checkpoint::ActivatedCheckpoint(), &Named("CheckpointB"));
  EXPECT_FALSE(Named("CheckpointA").IsCheckpointActive());
  EXPECT_TRUE(Named("CheckpointB").IsCheckpointActive());
  // A second visit must win the activation back: a checkpoint is not used up by its first touch.
  Visit(kZoneA);
  EXPECT_EQ(Checkpoint::ActivatedCheckpoint(), &Named("CheckpointA"));
  EXPECT_FALSE(Named("CheckpointB").IsCheckpointActive());
}

TEST_F(CheckpointTest, LossRespawnsAtThePointWithItsScaleAndFullHealthAnyNumberOfTimes) {
  RespawnOn();
  Visit(kZoneA);
  for (int loss = 0; loss < 2; ++loss) {
    // Both the scale and the health are spoiled in each pass. 60 damage leaves 40 of 100, so
    // without the refill the second pass would take the player below zero.
    Player().GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
    Life().TakeDamage(60.0f);
    GameManager::EndGame(false);
    const engine::Transform& player = Player().GetTransform();
    EXPECT_EQ(player.Position(), kZoneA + Vector3(3.0f, 0.0f, 0.0f)) << loss;
    EXPECT_NEAR(player.EulerAngles().y, 90.0f, 1e-3f) << loss;
    EXPECT_EQ(player.LocalScale(), kPointScale) << "a grown player returns to the point's scale";
    EXPECT_EQ(Life().Health(), 100.0f) << loss;
    EXPECT_FALSE(GameManager::gameEnded) << loss;
    EXPECT_FALSE(Shown(GameCanvas::GameOver)) << loss;
  }
}

TEST_F(CheckpointTest, ADeactivatedCheckpointStillRespawnsThePlayer) {
  RespawnOn();
  Visit(kZoneB);
  Checkpoint& checkpoint = Named("CheckpointB");
  // Neither the cleared active state nor the inactive object takes away the respawn: the last
  // activated checkpoint still serves the loss.
  checkpoint.DeactivateCheckpoint();
  EXPECT_FALSE(checkpoint.IsCheckpointActive());
  checkpoint.Owner().SetActive(false);
  GameManager::EndGame(false);
  EXPECT_EQ(Player().GetTransform().Position(), kZoneB + Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_FALSE(GameManager::gameEnded);
}

TEST_F(CheckpointTest, LossIsALossWithoutTheOptionOrAfterAReload) {
  Visit(kZoneA);
  GameManager::EndGame(false);
  EXPECT_TRUE(Shown(GameCanvas::GameOver)) << "option off";

  // Set before the reload, so the second loss can fail to respawn only because the activated
  // checkpoint is gone.
  RespawnOn();
  Level().Reload();
  Step(2);
  // The first loss ended the level, and EndGame acts once per level. A new start gives the second
  // loss a running game to end.
  GameManager::StartGame();
  EXPECT_EQ(Checkpoint::ActivatedCheckpoint(), nullptr) << "the checkpoint went with its scene";
  GameManager::EndGame(false);
  EXPECT_TRUE(GameManager::gameEnded);
  EXPECT_TRUE(Shown(GameCanvas::GameOver));
}

class CheckpointWithoutRespawnPointTest : public CheckpointTest {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which boots and builds the zones.
    withRespawnPoints = false;
    CheckpointTest::SetUp();
  }
};

TEST_F(CheckpointWithoutRespawnPointTest, LossThatCannotRespawnEndsTheLevel) {
  RespawnOn();
  Visit(kZoneA);
  // Taken after the visit, so this is the parking place at z -50, and a partial respawn would show
  // as a move.
  const Vector3 before = Player().GetTransform().Position();
  GameManager::EndGame(false);
  EXPECT_TRUE(GameManager::gameEnded) << "no soft lock: neither respawned nor ended";
  EXPECT_TRUE(Shown(GameCanvas::GameOver));
  EXPECT_EQ(Player().GetTransform().Position(), before);
  EXPECT_TRUE(engine::Debug::Contains(
      "CheckpointA (GameFramework.Checkpoint) has no respawn point: Player cannot respawn there."));
}

}  // namespace
