/*
 * These tests follow a Prop between two states: lying loose, where it bobs and turns with each
 * world step, and equipped, where it hangs from a hand and keeps still. PropComponent moves props
 * between the states when it equips, when it drops and when its carrier dies. The fixture's
 * helpers create the props first and then a knight, whose start equips a preset prop. Use and
 * collision are tested by calling the prop's methods directly, without physics.
 */
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "ec/Prop.h"
#include "ec/PropComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/core/Debug.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace GameFramework::EC;
using engine::Debug;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using engine::World;
namespace Quat = engine::Quat;

namespace {

constexpr float kFrame = 0.1f;
constexpr const char* kInvalidProp = "Tried to equip invalid Prop in EquipProp(Prop) in Entity.";
constexpr const char* kInvalidLocation =
    "Tried to equip prop, but attachment location is invalid!! In Equip(Entity, SceneObject) in Prop.";

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Props lying in the level and a knight whose right hand is the attachment point.
class PropTest : public ::testing::Test {
 protected:
  // The 30 degree yaw and the 0.1 upward offset are values the equip checks rely on later.
  Prop& LyingProp(const char* name, const Vector3& position) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPositionAndRotation(position, Quat::Euler(0.0f, 30.0f, 0.0f));
    Prop& prop = object.AddComponent<Prop>();
    prop.equipOffset = {0.0f, 0.1f, 0.0f};
    return prop;
  }

  // `preset` may be null and otherwise has to exist already, as it is equipped by the time this
  // returns. Without a hand the attachment point is null, and ExpectEquippedInHand must not be
  // used. Each call overwrites `hand` and `life`.
  PropComponent& Knight(Prop* preset, bool withHand = true) {
    world.BeginActivationBatch();
    SceneObject& knight = world.CreateObject("Knight");
    knight.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    hand = withHand ? &world.CreateObject("Hand", &knight.GetTransform()) : nullptr;
    if (hand) hand->GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    knight.AddComponent<Entity>();
    life = &knight.AddComponent<LifeComponent>(100.0f);
    PropComponent& carrier = knight.AddComponent<PropComponent>(preset, hand);
    world.EndActivationBatch();
    world.Step(kFrame);
    return carrier;
  }

  void ExpectEquippedInHand(Prop& prop) {
    EXPECT_TRUE(prop.IsEquipped());
    EXPECT_EQ(prop.GetTransform().Parent(), &hand->GetTransform());
    // The knight stands at x = 10 and the hand adds (1, 1, 0), giving (11, 1, 0). The prop's equip
    // offset adds 0.1 to the height, hence 1.1.
    ExpectNear(prop.GetTransform().Position(), {11.0f, 1.1f, 0.0f});
    // The expected yaw is the one from LyingProp, even for a prop that lay loose for a step before
    // it was equipped.
    EXPECT_LT(Quat::Angle(prop.GetTransform().LocalRotation(), Quat::Euler(0.0f, 30.0f, 0.0f)), 1e-2f);
  }

  World world;
  SceneObject* hand = nullptr;
  LifeComponent* life = nullptr;
};

TEST_F(PropTest, ALyingPropBobsWithinItsBandAndTurns) {
  Prop& prop = LyingProp("Sword", {0.0f, 0.5f, 5.0f});
  const float yaw = prop.GetTransform().EulerAngles().y;
  std::vector<float> heights;
  // Thirty steps are enough to reach both edges: the prop is back at 0.7 after step 5 and, at 0.06
  // a step, falls to 0.28 by step 12.
  for (int i = 0; i < 30; ++i) {
    world.Step(kFrame);
    heights.push_back(prop.GetTransform().Position().y);
  }
  // Up 0.06 a frame, one step past the top of [0.3, 0.7], back onto the edge, then down.
  const std::vector<float> start = {0.56f, 0.62f, 0.68f, 0.74f, 0.7f, 0.64f};
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(heights[i], start[i], 1e-4f) << i;
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  // The edge is checked after moving, so the height can overshoot by one step: 0.7 + 0.06 at the
  // top and 0.3 - 0.06 at the bottom.
  EXPECT_LE(*high, 0.76f);
  EXPECT_GE(*low, 0.24f);
  EXPECT_LT(*low, 0.3f) << "it came down past the bottom edge too";
  // Compares plain Euler angles, so it holds as long as the turn does not wrap past 360 degrees
  // within the 3 s.
  EXPECT_GT(prop.GetTransform().EulerAngles().y, yaw);
}

TEST_F(PropTest, APropFarOffItsBandSnapsToTheNearerEdge) {
  Prop& prop = LyingProp("Sword", {0.0f, 0.5f, 5.0f});
  // At -3 the prop is 3.3 below the band. One step must put it on the edge at 0.3; plain bobbing
  // would need dozens of steps to climb back.
  prop.GetTransform().SetPosition({0.0f, -3.0f, 5.0f});
  world.Step(kFrame);
  EXPECT_NEAR(prop.GetTransform().Position().y, 0.3f, 1e-4f);
  EXPECT_FALSE(prop.BobDirection());
}

TEST_F(PropTest, APresetPropIsCarriedFromTheStartAndStopsBobbing) {
  Prop& sword = LyingProp("Sword", {0.0f, 0.5f, 5.0f});
  PropComponent& carrier = Knight(&sword);
  EXPECT_EQ(carrier.GetProp(), &sword);
  ExpectEquippedInHand(sword);
  // One second of steps would move a loose prop visibly, so an unchanged position shows that
  // equipping stops the bobbing.
  world.Run(10, kFrame);
  ExpectNear(sword.GetTransform().Position(), {11.0f, 1.1f, 0.0f});
}

TEST_F(PropTest, EquipDropsTheOldPropOnlyWhenAsked) {
  Prop& sword = LyingProp("Sword", {0.0f, 0.5f, 5.0f});
  Prop& axe = LyingProp("Axe", {3.0f, 0.5f, 5.0f});
  Prop& mace = LyingProp("Mace", {6.0f, 0.5f, 5.0f});
  PropComponent& carrier = Knight(&sword);

  // With true the old prop is detached first: it loses its parent but keeps its world position, so
  // it does not jump back to where it lay.
  carrier.EquipProp(&axe, true);
  EXPECT_FALSE(sword.IsEquipped());
  EXPECT_EQ(sword.GetTransform().Parent(), nullptr);
  ExpectNear(sword.GetTransform().Position(), {11.0f, 1.1f, 0.0f});  // dropped where it was
  ExpectEquippedInHand(axe);

  // Without the flag the old prop stays a child of the hand, and the component simply forgets it.
  // A later drop will not reach it.
  carrier.EquipProp(&mace);
  EXPECT_EQ(carrier.GetProp(), &mace);
  ExpectEquippedInHand(mace);
  EXPECT_EQ(axe.GetTransform().Parent(), &hand->GetTransform()) << "left in the hand, no longer tracked";

  // A null prop is reported as invalid, but the drop still happens first and the component ends up
  // carrying nothing.
  carrier.EquipProp(nullptr, true);
  EXPECT_EQ(carrier.GetProp(), nullptr);
  EXPECT_FALSE(mace.IsEquipped());
  EXPECT_EQ(Debug::Count(kInvalidProp), 1);
}

TEST_F(PropTest, EquipWithoutAnAttachmentPointLeavesThePropAsItWas) {
  Prop& sword = LyingProp("Sword", {0.0f, 0.5f, 5.0f});
  PropComponent& carrier = Knight(nullptr, false);
  world.Step(kFrame);
  // Taken just before the equip with no step between, so the exact comparisons below reveal any
  // partial change made by the refused call.
  const Vector3 position = sword.GetTransform().Position();
  const engine::Quaternion rotation = sword.GetTransform().Rotation();

  carrier.EquipProp(&sword);
  EXPECT_EQ(Debug::Count(kInvalidLocation), 1);
  EXPECT_FALSE(sword.IsEquipped());
  EXPECT_EQ(carrier.GetProp(), nullptr);
  EXPECT_EQ(sword.GetTransform().Parent(), nullptr);
  EXPECT_EQ(sword.GetTransform().Position(), position);
  EXPECT_EQ(sword.GetTransform().Rotation(), rotation);
  // A refused equip must not leave the prop frozen in the air either.
  world.Step(kFrame);
  EXPECT_NE(sword.GetTransform().Position(), position) << "still bobbing";
}

TEST_F(PropTest, TheCarriersDeathDropsThePropAndADestroyedComponentNoLongerListens) {
  Prop& sword = LyingProp("Sword", {0.0f, 0.5f, 5.0f});
  PropComponent& carrier = Knight(&sword);
  // The drop happens through the death delegate within this call, with no step needed.
  life->TakeDamage(500.0f);
  EXPECT_FALSE(sword.IsEquipped());
  EXPECT_EQ(carrier.GetProp(), nullptr);
  EXPECT_EQ(sword.GetTransform().Parent(), nullptr);

  life->Revive();
  // The prop is equipped again so that the second death would have something to drop if the
  // component were still listening.
  carrier.EquipProp(&sword);
  world.DestroyImmediate(carrier);
  // The component must unsubscribe when it is destroyed, or the life component would call a
  // handler whose object is gone.
  EXPECT_FALSE(life->onDieDelegate.HasHandlers());
  life->TakeDamage(500.0f);
  // Nobody reacts to this death, so the prop keeps its equipped state.
  EXPECT_TRUE(sword.IsEquipped());
}

TEST_F(PropTest, UseRaisesItsEventsAndASingleShotEndsAtOnce) {
  Prop& sword = LyingProp("Sword", {0.0f, 0.5f, 5.0f});
  std::vector<const char*> events;
  sword.onUseProp.Subscribe([&] { events.push_back("use"); });
  sword.onUnuseProp.Subscribe([&] { events.push_back("unuse"); });
  sword.OnUse();
  sword.OnUnuse();
  // From now on OnUse raises the unuse event itself, so the second use adds two entries without a
  // call to OnUnuse.
  sword.immediateUnuse = true;
  sword.OnUse();
  EXPECT_EQ(events, (std::vector<const char*>{"use", "unuse", "use", "unuse"}));
}

TEST_F(PropTest, AnImpactOnAnEntityLeavesAnEffectThatIsRemovedOnceItHasPlayed) {
  Prop& sword = LyingProp("Sword", {0.0f, 0.5f, 5.0f});
  SceneObject& impactTemplate = world.CreateTemplate("Impact");
  auto& impact = impactTemplate.AddComponent<engine::ParticleSystem>();
  // The effect has to outlast its emission by the life of its last particles: 1.0 + 0.5 = 1.5 s.
  // The checks at 1.4 s and 1.6 s lie on either side.
  impact.main.duration = 1.0f;
  impact.main.startLifetime = 0.5f;
  sword.impactParticleSystemTemplate = impact;

  SceneObject& wall = world.CreateObject("Wall");
  auto& wallCollider = wall.AddComponent<engine::BoxCollider>();
  SceneObject& enemy = world.CreateObject("Enemy");
  enemy.AddComponent<Entity>();
  auto& enemyCollider = enemy.AddComponent<engine::BoxCollider>();
  const engine::ContactPoint contact{{1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, 0.0f};

  engine::Collision onWall;
  onWall.collider = &wallCollider;
  // The collision refers to the contact by pointer and count and does not own it, so `contact`
  // must outlive both collisions. The copy made for the enemy refers to the same one.
  onWall.contacts = {&contact, 1};
  sword.OnCollisionEnter(onWall);
  // The template is named "Impact" too, so this also relies on Find not returning templates.
  EXPECT_EQ(world.Find("Impact"), nullptr) << "no entity, no impact";

  engine::Collision onEnemy = onWall;
  onEnemy.collider = &enemyCollider;
  sword.OnCollisionEnter(onEnemy);
  // Held as a Ref because the object is destroyed during the run below, and a raw pointer could
  // not show that.
  const Ref<SceneObject> instance(world.Find("Impact"));
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->GetTransform().Position(), contact.point);
  EXPECT_EQ(instance->GetTransform().Rotation(), Quat::Identity);
  world.Run(14, kFrame);
  EXPECT_TRUE(instance);
  world.Run(2, kFrame);
  EXPECT_FALSE(instance) << "gone after its duration and its particles' lifetime";
}

}  // namespace
