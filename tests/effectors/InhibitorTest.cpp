/*
 * Checks what a player's contact with an Inhibitor does for each category, and what it leaves
 * alone. A test configures a piece, lets the fixture's Touch move the player in and out, then
 * reads the result from the game manager, the player's health or its movement mode. Where contact
 * can destroy an object, a Ref taken beforehand shows whether it still exists.
 */
#include "effectors/Inhibitor.h"

#include "PieceFixture.h"

#include "engine/core/Debug.h"
#include "engine/physics/RigidBody.h"
#include "flow/Checkpoint.h"

#include <gtest/gtest.h>

namespace {

using flowtest::GameCanvas;
using GameFramework::GameManager;
using engine::Vector3;

class InhibitorTest : public effectortest::PieceFixture {
 protected:
  // Pieces made here share one position, so a later Touch also enters the earlier ones that still
  // exist. Check a piece's own effect before creating the next.
  Inhibitor& Hazard(const std::string& name, const std::function<void(Inhibitor&)>& configure) {
    return Piece<Inhibitor>(name, {0, 0, 10}, configure);
  }
  static std::function<void(Inhibitor&)> Obstacle(bool damager, bool stunner) {
    return [=](Inhibitor& i) {
      i.inhibitorCategory = InhibitorType::Obstacle;
      i.isDamager = damager;
      i.isStunner = stunner;
    };
  }
};

TEST_F(InhibitorTest, FallLosesTheLevelAndRemovesThePlayerInTheSameContact) {
  Inhibitor& fall = Hazard("Fall", [](Inhibitor& i) { i.inhibitorCategory = InhibitorType::Fall; });
  // Taken before the contact, because Player() dereferences the tag lookup and cannot be used once
  // the player is gone.
  const engine::Ref<engine::SceneObject> player(Player());
  Touch(fall);
  EXPECT_TRUE(GameManager::gameEnded);
  EXPECT_TRUE(Shown(GameCanvas::GameOver));
  EXPECT_FALSE(player);
}

TEST_F(InhibitorTest, FallThatRespawnsThePlayerAtACheckpointKeepsThePlayer) {
  GameManager::instance.Get()->respawnAtCheckpointOnPlayerDeath = true;
  engine::SceneObject& point = world.CreateObject("Respawn");
  point.GetTransform().SetPosition({5, 0, 0});
  auto& checkpoint = world.CreateObject("Checkpoint").AddComponent<GameFramework::Checkpoint>();
  checkpoint.checkpointRespawnTransform = &point.GetTransform();
  checkpoint.ActivateCheckpoint();
  Inhibitor& fall = Hazard("Fall", [](Inhibitor& i) { i.inhibitorCategory = InhibitorType::Fall; });
  const engine::Ref<engine::SceneObject> player(Player());

  // Touch is not used here: it would move the player back to kAway after the contact and overwrite
  // the respawn position checked below.
  player->GetTransform().SetPosition(fall.GetTransform().Position());
  StepPhysics();
  Step();
  ASSERT_TRUE(player) << "no player, no end: the respawned player must stay";
  EXPECT_EQ(player->GetTransform().Position(), Vector3(5, 0, 0));
  EXPECT_FALSE(GameManager::gameEnded);
}

TEST_F(InhibitorTest, ObstaclesDamageStunOrLoseOnEveryPlayerContact) {
  Movement().StartMove();
  Inhibitor& damager = Hazard("Damager", Obstacle(true, true));  // damaging takes precedence
  Touch(damager);
  Touch(damager);
  EXPECT_EQ(Life().Health(), 80.0f) << "a hazard acts on each contact";
  EXPECT_TRUE(Movement().CurrentMovementMode()->CanMove());
  EXPECT_FALSE(GameManager::gameEnded);

  Inhibitor& stunner = Hazard("Stunner", [](Inhibitor& i) {
    Obstacle(false, true)(i);
    i.stunTime = 0.5f;
  });
  Touch(stunner);
  EXPECT_FALSE(Movement().CurrentMovementMode()->CanMove());
  // The stun began inside Touch, which steps again after the contact, so another 0.5 s takes it
  // past its end.
  StepSeconds(0.5f);
  EXPECT_TRUE(Movement().CurrentMovementMode()->CanMove());
  EXPECT_FALSE(GameManager::gameEnded);

  Touch(Hazard("Plain", Obstacle(false, false)));
  EXPECT_TRUE(GameManager::gameEnded);
  EXPECT_TRUE(Shown(GameCanvas::GameOver));
}

TEST_F(InhibitorTest, SolidObstacleActsOnceWhenThePlayerBodyRunsIntoIt) {
  auto& body = Player().AddComponent<engine::RigidBody>();
  body.useGravity = false;
  body.freezeRotation = true;
  Piece<Inhibitor>("Wall", kAway + Vector3(0, 0, 3), Obstacle(true, false), true);
  for (int frame = 0; frame < 60; ++frame) {
    // Set again before each frame so that the body keeps pressing after the wall has stopped it.
    // Damage per frame of contact would take health far below 90.
    body.SetVelocity({0, 0, 5});
    Step();
  }
  EXPECT_EQ(Life().Health(), 90.0f) << "one collision begun while pressed against it";
  // The wall is 2 m deep and centred 3 m ahead, so its near face lies at kAway.z + 2, which the
  // player's centre must not reach.
  EXPECT_LT(Player().GetTransform().Position().z, kAway.z + 2.0f) << "held by the obstacle";
}

TEST_F(InhibitorTest, AttackerDoesNothingButMayStillDestroyItself) {
  Inhibitor& attacker = Hazard("Attacker", [](Inhibitor& i) {
    i.inhibitorCategory = InhibitorType::Attacker;
    i.isDamager = true;
    i.destroysUponCollision = true;
  });
  const engine::Ref<engine::SceneObject> piece(attacker.Owner());
  Touch(attacker);
  EXPECT_FALSE(piece);
  EXPECT_EQ(Life().Health(), 100.0f);
  EXPECT_FALSE(GameManager::gameEnded);
}

TEST_F(InhibitorTest, UnknownCategoryWarnsAndNonPlayersAreIgnored) {
  Inhibitor& odd = Hazard("Odd", [](Inhibitor& i) { i.inhibitorCategory = static_cast<InhibitorType>(9); });
  engine::SceneObject& crate = world.CreateObject("Crate");
  crate.AddComponent<engine::BoxCollider>();
  // The crate goes first, so the zero count and the absent warning cannot be blurred by a player
  // contact.
  Touch(odd, &crate);
  EXPECT_EQ(odd.NumberOfCollisions(), 0);
  EXPECT_FALSE(engine::Debug::Contains("Odd: Unknown Inhibitor Type. Please check!!!"));
  Touch(odd);
  EXPECT_EQ(odd.NumberOfCollisions(), 1);
  EXPECT_TRUE(engine::Debug::Contains("Odd: Unknown Inhibitor Type. Please check!!!"));
}

}  // namespace
