/*
 * Steps a small scene with a player and a damage source, then reads the player's health and a
 * count of start events to pin down when damage flows. The fixture hooks its counter up while the
 * damager is being spawned, and the tests move the player or switch the damage off between timed
 * steps. Expected values follow from a drain of 4 a second out of 100.
 */
#include "game/OvertimeDamager.h"

#include "game/CombatFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Vector3;

class OvertimeDamagerTest : public combattest::CombatFixture {
 protected:
  OvertimeDamager& AddDamager(const Vector3& position) {
    return Spawn<OvertimeDamager>("Fire", position, [this](OvertimeDamager& damager) {
      damager.onStartDamaging.AddListener([this] { ++announcements; });
    });
  }

  int announcements = 0;
};

struct ReachCase {
  const char* name;
  friend void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }
  Vector3 position;
  bool drains;
};

class DamagerReachTest : public OvertimeDamagerTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(DamagerReachTest, DrainsFourASecondOnlyAheadAndNearerThanFifty) {
  AddDamager(GetParam().position);
  StepSeconds(1.0f);
  EXPECT_NEAR(100.0f - PlayerLife().Health(), GetParam().drains ? 4.0f : 0.0f, 1e-3f);
  EXPECT_EQ(announcements, GetParam().drains ? 1 : 0);
}

// FiftyAhead sits exactly on the far limit and Level has no forward distance at all, so both ends
// of the range are shown to be excluded.
INSTANTIATE_TEST_SUITE_P(Places, DamagerReachTest,
                         ::testing::Values(ReachCase{"AheadAndNear", {0.0f, 0.0f, 10.0f}, true},
                                           ReachCase{"Behind", {0.0f, 0.0f, -10.0f}, false},
                                           ReachCase{"FiftyAhead", {0.0f, 0.0f, 50.0f}, false},
                                           ReachCase{"Level", {5.0f, 0.0f, 0.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OvertimeDamagerTest, AnnouncesOnceHoweverOftenItStopsAndStartsAndHoldsWhilePaused) {
  OvertimeDamager& damager = AddDamager({0.0f, 0.0f, 10.0f});
  StepSeconds(0.5f);
  damager.SetDoDamage(false);
  StepSeconds(1.0f);
  EXPECT_NEAR(PlayerLife().Health(), 98.0f, 1e-3f);
  damager.SetDoDamage(true);
  // At z 20 the player has passed the damager at z 10, so this second costs nothing. The two half
  // seconds in range take 2 each, which leaves 96.
  PlacePlayer({0.0f, 0.0f, 20.0f});
  StepSeconds(1.0f);
  PlacePlayer({0.0f, 0.0f, 0.0f});
  StepSeconds(0.5f);
  EXPECT_NEAR(PlayerLife().Health(), 96.0f, 1e-3f);
  EXPECT_EQ(announcements, 1);
  EXPECT_TRUE(damager.Started());

  GameFramework::GameManager::PauseGame();
  StepSeconds(1.0f);
  EXPECT_NEAR(PlayerLife().Health(), 96.0f, 1e-3f);
}

}  // namespace
