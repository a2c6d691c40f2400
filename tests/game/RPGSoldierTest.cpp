/*
 * Places a soldier at chosen distances from the player and counts the missiles it launches over
 * stepped time. AddSoldier makes a muzzle and a missile template, and its armed flag decides
 * whether the soldier is given them. The soldier fires on its first frame in range and then after
 * every two seconds spent in range, which the tests follow through Missiles and Shooting.
 */
#include "game/RPGSoldier.h"

#include "engine/core/Debug.h"
#include "game/CombatFixture.h"
#include "game/RPGMissile.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Vector3;

// A soldier with a muzzle a little in front of it and a missile template;
// the player stands at the origin.
class RPGSoldierTest : public combattest::CombatFixture {
 protected:
  RPGSoldier& AddSoldier(const Vector3& position, bool armed = true) {
    missileTemplate = &world.CreateTemplate("Missile");
    missileTemplate->AddComponent<RPGMissile>();
    return Spawn<RPGSoldier>("Soldier", position, [&](RPGSoldier& soldier) {
      engine::SceneObject& muzzle = world.CreateObject("Muzzle", &soldier.GetTransform());
      muzzle.GetTransform().SetLocalPosition({0.0f, 1.0f, -1.0f});
      // The unarmed soldier still has a muzzle child in the scene, but its own fields stay unset,
      // so the child alone must not arm it.
      if (!armed) return;
      soldier.muzzle = &muzzle;
      soldier.missileTemplate = missileTemplate;
    });
  }

  // Counts live missiles, not shots, so it equals the number of shots only while none has been
  // destroyed. The template is not counted.
  std::size_t Missiles() const { return world.FindObjectsOfType<RPGMissile>().size(); }

  engine::SceneObject* missileTemplate = nullptr;
};

TEST_F(RPGSoldierTest, FirstMissileComesOnTheFirstFrameInRangeThenOneEveryTwoSeconds) {
  AddSoldier({0.0f, 0.0f, 30.0f});
  Step();
  ASSERT_EQ(Missiles(), 1u);
  const RPGMissile& missile = *world.FindObjectOfType<RPGMissile>();
  EXPECT_EQ(missile.Target(), &Player());
  const Vector3 start = missile.GetTransform().Position();
  EXPECT_NEAR(start.y, 1.0f, 1e-4f) << "at the muzzle";
  // Shots fall at about 0, 2 and 4 seconds. The checks at 1.9, 2.1 and 4.1 keep clear of those
  // moments, with room for frame rounding.
  StepSeconds(1.9f);
  EXPECT_EQ(Missiles(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(Missiles(), 2u);
  StepSeconds(2.0f);
  EXPECT_EQ(Missiles(), 3u);
}

TEST_F(RPGSoldierTest, TimerHoldsOutOfRangeAndResumesWhereItWas) {
  RPGSoldier& soldier = AddSoldier({0.0f, 0.0f, 30.0f});
  Step();
  StepSeconds(1.0f);
  PlacePlayer({0.0f, 0.0f, -100.0f});
  Step();
  EXPECT_FALSE(soldier.Shooting());
  StepSeconds(5.0f);
  EXPECT_EQ(Missiles(), 1u);
  // One second in range had passed before the player left, so 0.9 more makes 1.9 and no shot, and
  // the next 0.2 crosses two seconds. The five seconds away add nothing.
  PlacePlayer({0.0f, 0.0f, 0.0f});
  StepSeconds(0.9f);
  EXPECT_EQ(Missiles(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(Missiles(), 2u) << "two seconds in range since the first shot";
}

struct RangeCase {
  const char* name;
  friend void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }
  float distance;
  bool shoots;
};

class SoldierRangeTest : public RPGSoldierTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SoldierRangeTest, ShootsWithinTheActivationDistanceInclusive) {
  RPGSoldier& soldier = AddSoldier({0.0f, 0.0f, GetParam().distance});
  Step();
  EXPECT_EQ(soldier.Shooting(), GetParam().shoots);
  EXPECT_EQ(Missiles(), GetParam().shoots ? 1u : 0u);
}

// A distance of 50 counts as in range and 50.01 does not, so the far limit itself is included.
INSTANTIATE_TEST_SUITE_P(Distances, SoldierRangeTest,
                         ::testing::Values(RangeCase{"Exactly", 50.0f, true}, RangeCase{"JustBeyond", 50.01f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RPGSoldierTest, UnarmedSoldierSaysSoAndShootsNothing) {
  RPGSoldier& soldier = AddSoldier({0.0f, 0.0f, 10.0f}, false);
  Step();
  // A direct call and three seconds of running, longer than one firing interval, cover both ways a
  // shot could come about.
  soldier.Shoot();
  StepSeconds(3.0f);
  EXPECT_TRUE(soldier.Shooting());
  EXPECT_EQ(Missiles(), 0u);
  EXPECT_TRUE(engine::Debug::Contains("Soldier (RPGSoldier): no muzzle or missile template; it shoots nothing."));
}

}  // namespace
