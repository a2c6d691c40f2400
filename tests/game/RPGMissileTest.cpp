/*
 * Fires homing missiles in a stepped physics world and checks their flight, their single hit and
 * the ways they end. The constructor gives the player a box and a body, and Fire spawns a missile
 * with a small box, a facing and a target. A missile moves first and then bends towards its
 * target; touching the player deals 20 damage, runs onCollision and stops it, while a lost target
 * or an expired lifetime destroys it.
 */
#include "game/RPGMissile.h"

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/CombatFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

// The player is a dynamic box without gravity, so contacts with the
// missile's solid box raise collision calls.
class RPGMissileTest : public combattest::CombatFixture {
 protected:
  RPGMissileTest() {
    // gtest runs SetUp after the constructor, so the hook is already in place when the scene is
    // set up.
    configurePlayer = [](engine::SceneObject& player) {
      player.AddComponent<engine::BoxCollider>();
      player.AddComponent<engine::RigidBody>().useGravity = false;
    };
  }

  // A missile at `position` looking along `forward`, homing on `target` (the player when none).
  RPGMissile& Fire(const Vector3& position, const Vector3& forward, engine::SceneObject* target = nullptr) {
    RPGMissile& missile = Spawn<RPGMissile>("Missile", position, [&](RPGMissile& m) {
      m.Owner().AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
      m.GetTransform().SetRotation(engine::Quat::LookRotation(forward));
      m.SetTarget(target ? target : &Player());
    });
    return missile;
  }

  std::vector<std::string> calls;
};

TEST_F(RPGMissileTest, FliesAlongItsForwardWhichBendsTowardsTheTarget) {
  // Beside the player, flying away from it along z.
  RPGMissile& missile = Fire({10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  Step();
  const Vector3 first = missile.GetTransform().Position();
  EXPECT_NEAR(engine::Vec3::Distance(first, {10.0f, 0.0f, 0.0f}), 5.0f * kFrame, 1e-4f);
  // Turning before moving would already pull x below 10 in this frame.
  EXPECT_NEAR(first.x, 10.0f, 1e-5f) << "the first move is along the old forward";
  StepSeconds(1.0f);
  const Vector3 later = missile.GetTransform().Position();
  EXPECT_LT(later.x, 10.0f - 0.5f) << "bent towards the player";
  EXPECT_LT(missile.GetTransform().Forward().x, -0.3f);
}

TEST_F(RPGMissileTest, DamagesThePlayerOnceThenStopsAndRunsItsListAfterTheDamage) {
  RPGMissile& missile = Fire({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 1.0f});
  // The listener reads the health as it runs, so a text with 80, which is 100 less 20, shows that
  // the damage came first. to_string writes a float with six decimals.
  missile.onCollision.AddListener([this] { calls.push_back("hit at " + std::to_string(PlayerLife().Health())); });
  // One second at 5 units a second is more than the 3 units between the two centres, so the hit
  // falls inside this step.
  StepSeconds(1.0f);
  EXPECT_TRUE(missile.Executed());
  EXPECT_FALSE(missile.move);
  EXPECT_FLOAT_EQ(PlayerLife().Health(), 80.0f);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "hit at 80.000000");

  const Vector3 stopped = missile.GetTransform().Position();
  Step(10);
  EXPECT_EQ(missile.GetTransform().Position(), stopped);

  // Away and into the player again: a second contact.
  missile.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
  // Some frames apart let the first contact end. Without them the overlap could pass as the same
  // contact and raise no new call.
  Step(3);
  missile.GetTransform().SetPosition(Player().GetTransform().Position());
  Step(3);
  EXPECT_FLOAT_EQ(PlayerLife().Health(), 80.0f) << "one hit per missile";
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RPGMissileTest, ContactWithAnythingButThePlayerIsIgnored) {
  engine::SceneObject& crate = world.CreateObject("Crate");
  crate.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
  crate.AddComponent<engine::BoxCollider>();
  crate.AddComponent<engine::RigidBody>().useGravity = false;
  engine::SceneObject& beacon = world.CreateObject("Beacon");
  beacon.GetTransform().SetPosition({0.0f, 0.0f, 40.0f});
  // The beacon lies straight ahead, so homing does not bend the path. Two seconds at 5 units a
  // second lead from z 1 to about 11, through the crate at 3.
  RPGMissile& missile = Fire({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, &beacon);
  StepSeconds(2.0f);
  EXPECT_FALSE(missile.Executed());
  EXPECT_TRUE(missile.move);
  EXPECT_GT(missile.GetTransform().Position().z, 3.0f) << "flew on through the crate";
}

TEST_F(RPGMissileTest, MissileWhoseTargetIsGoneIsDestroyed) {
  engine::SceneObject& decoy = world.CreateObject("Decoy");
  decoy.GetTransform().SetPosition({0.0f, 0.0f, 40.0f});
  // A Ref turns false once its object is destroyed, which lets the test ask about a missile that
  // may be gone.
  const engine::Ref<RPGMissile> missile = &Fire({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}, &decoy);
  Step();
  world.Destroy(decoy);
  Step(2);
  EXPECT_FALSE(missile);
}

TEST_F(RPGMissileTest, MissedMissileGoesAfterItsLifetime) {
  engine::SceneObject& far = world.CreateObject("Far");
  // Ten seconds of flight cover about 50 units, so a target 500 up is out of reach and the
  // lifetime alone can end these flights.
  far.GetTransform().SetPosition({0.0f, 500.0f, 0.0f});
  const engine::Ref<RPGMissile> standard = &Fire({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}, &far);
  const engine::Ref<RPGMissile> brief = &Spawn<RPGMissile>("Brief", {5.0f, 0.0f, 20.0f}, [&](RPGMissile& m) {
    m.lifetime = 1.0f;
    m.SetTarget(&far);
  });
  const engine::Ref<RPGMissile> broken = &Spawn<RPGMissile>("Broken", {9.0f, 0.0f, 20.0f}, [&](RPGMissile& m) {
    // A lifetime of -1 is replaced by 10 with a log entry, so this missile is gone at 10.1 seconds
    // like the standard one.
    m.lifetime = -1.0f;
    m.SetTarget(&far);
  });
  StepSeconds(1.1f);
  EXPECT_FALSE(brief);
  EXPECT_TRUE(standard);
  EXPECT_TRUE(engine::Debug::Contains("Broken (RPGMissile): the lifetime must be a positive number of seconds; 10 is used."));
  StepSeconds(9.0f);
  EXPECT_FALSE(standard);
  EXPECT_FALSE(broken);
}

}  // namespace
