/*
 * Checks how a zone hands contacts to the properties on its object, and when a zone that destroys
 * itself is hidden and removed. Tests configure a zone through MakeZone before its hooks run, then
 * make contacts with Touch or move the player and let the physics step find them. CountingProperty
 * counts the contacts that pass the base's filters, so tag, kind and limit rules can be read off
 * one number. MakePlayer also steps the world once, so time has already moved by a frame for zones
 * made before it.
 */
#include "EffectorFixture.h"

#include "effectors/BaseEffectorProperty.h"
#include "effectors/Merger.h"
#include "effectors/Multiplier.h"
#include "effectors/SpeedModifier.h"
#include "engine/physics/RigidBody.h"

#include <vector>

namespace effectorstest {
namespace {

using GameFramework::Effectors::BaseEffectorProperty;
using GameFramework::Effectors::SpeedModifier;

// Records the contacts it is handed past the base's tests.
class CountingProperty final : public BaseEffectorProperty {
 public:
  int reactions = 0;

 protected:
  void OnModifyProperty(engine::Collider&) override { ++reactions; }
};

class EffectorTest : public EffectorFixture {};

struct TriggerCase {
  // Becomes part of the test's name, so it must contain no spaces and differ from the other cases.
  const char* name;
  std::vector<TriggerType> triggerTypes;
  // Reactions over the whole run of 3 entries, 5 stays and 3 exits.
  int expectedReactions;
};

class TriggerKindsTest : public EffectorFixture, public ::testing::WithParamInterface<TriggerCase> {};

// Three entries, five stays and three exits, interleaved as a real pass would give them.
TEST_P(TriggerKindsTest, KindsFilterAndEntryAndExitLimits) {
  CountingProperty* property = nullptr;
  Effector& zone = MakeZone([&](engine::SceneObject& object, Effector& z) {
    z.triggerTypes = GetParam().triggerTypes;
    property = &object.AddComponent<CountingProperty>();
  });
  engine::SceneObject& player = MakePlayer();
  for (int pass = 0; pass < 3; ++pass) {
    Touch(zone, player, TriggerType::Enter);
    // The stays all fall between the first entry and the first exit, where a player would still be
    // inside the zone.
    for (int stay = 0; stay < (pass == 0 ? 5 : 0); ++stay) Touch(zone, player, TriggerType::Stay);
    Touch(zone, player, TriggerType::Exit);
  }
  EXPECT_EQ(property->reactions, GetParam().expectedReactions);
}

// Entries and exits are each limited to two, counted apart, while stays have no limit. Entry and
// exit together give 2 + 2 = 4, and entry and stay give 2 + 5 = 7.
INSTANTIATE_TEST_SUITE_P(
    Zones, TriggerKindsTest,
    ::testing::Values(TriggerCase{"EmptyMeansEnterOnlyAndTheThirdEntryIsIgnored", {}, 2},
                      TriggerCase{"EnterAndExitReactTwiceEach", {TriggerType::Enter, TriggerType::Exit}, 4},
                      TriggerCase{"StayIsUnlimited", {TriggerType::Stay}, 5},
                      TriggerCase{"EnterAndStay", {TriggerType::Enter, TriggerType::Stay}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectorTest, PropertiesAreGatheredInObjectOrderByBaseClass) {
  Effector& zone = MakeZone([](engine::SceneObject& object, Effector&) {
    object.AddComponent<CountingProperty>();
    object.AddComponent<SpeedModifier>();
    object.AddComponent<CountingProperty>();
  });
  std::vector<engine::Component*> expected;
  for (engine::Component* component : zone.Owner().Components()) {
    // The expected order comes from the object's own component list. The cast lets both property
    // types through and drops the transform, the collider and the zone itself.
    if (dynamic_cast<BaseEffectorProperty*>(component)) expected.push_back(component);
  }
  ASSERT_EQ(zone.EffectorComponents().size(), 3u);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(zone.EffectorComponents()[i].Get(), expected[i]);
}

TEST_F(EffectorTest, NonTargetLeavesTheSelfDestroyingZoneInPlaceAndUnapplied) {
  CountingProperty* property = nullptr;
  Effector& zone = MakeZone([&](engine::SceneObject& object, Effector& z) {
    z.destroysSelfUponCollision = true;
    property = &object.AddComponent<CountingProperty>();
  });
  const engine::Ref<engine::SceneObject> zoneObject(zone.Owner());
  engine::SceneObject& stranger = MakePlayer({10.0f, 0.0f, 0.0f}, "Enemy");
  Touch(zone, stranger);
  // Long enough for a delayed removal to show up, if the contact had wrongly started one.
  StepSeconds(3.0f);
  ASSERT_TRUE(zoneObject.Get());
  EXPECT_TRUE(zoneObject->ActiveSelf());
  EXPECT_EQ(property->reactions, 0);
}

TEST_F(EffectorTest, PropertyTakesTheZoneTargetObjectAndKeepsItsOwnTag) {
  // The player has to exist before the zone, because configuring the zone stores it as the target
  // object.
  engine::SceneObject& player = MakePlayer();
  engine::SceneObject& untagged = MakePlayer({20.0f, 0.0f, 0.0f}, "");
  engine::SceneObject& otherPlayer = MakePlayer({30.0f, 0.0f, 0.0f}, "Player");
  CountingProperty* property = nullptr;
  Effector& zone = MakeZone([&](engine::SceneObject& object, Effector& z) {
    z.haveTargetObject = true;
    z.targetObject = player;
    property = &object.AddComponent<CountingProperty>();
    property->targetTag = "";  // set, though empty
  });
  // This one matches the zone's tag, but neither the property's target object nor its own tag.
  Touch(zone, otherPlayer);  // the zone's tag is not copied
  EXPECT_EQ(property->reactions, 0);
  Touch(zone, player);
  // Either match is enough: the player gets in as the target object and this one by the property's
  // own tag, which makes 2.
  Touch(zone, untagged);
  EXPECT_EQ(property->reactions, 2);
  EXPECT_EQ(property->targetObject.Get(), &player);
}

TEST_F(EffectorTest, MissingEffectorOrTargetIsReported) {
  world.BeginActivationBatch();
  engine::SceneObject& loose = world.CreateObject("Loose");
  // There is no Effector on this object to take a target from. The property reports that once, and
  // keeps its own tag and stays enabled.
  auto& orphan = loose.AddComponent<CountingProperty>();
  orphan.targetTag = "Player";
  world.EndActivationBatch();
  EXPECT_EQ(engine::Debug::Count("No Effector reference found yet you are trying to access it"), 1);
  EXPECT_EQ(orphan.targetTag, "Player");
  EXPECT_TRUE(orphan.Enabled());

  CountingProperty* untargeted = nullptr;
  Effector& zone = MakeZone([&](engine::SceneObject& object, Effector& z) {
    z.targetTag.reset();
    untargeted = &object.AddComponent<CountingProperty>();
  });
  // The orphan above had a tag of its own, so this one message comes from the untargeted property,
  // which then disables itself.
  EXPECT_EQ(engine::Debug::Count("No target found"), 1);
  EXPECT_FALSE(untargeted->Enabled());
  Touch(zone, MakePlayer());
  EXPECT_EQ(untargeted->reactions, 0);
}

struct DelayCase {
  const char* name;
  bool manual;
  float editorTime;
  std::vector<float> countdowns;
  float expected;
};

class RemovalDelayTest : public EffectorFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(RemovalDelayTest, HiddenAtOnceAndDestroyedAfterTheDelay) {
  const DelayCase c = GetParam();
  Effector& zone = MakeZone([&](engine::SceneObject& object, Effector& z) {
    z.destroysSelfUponCollision = true;
    z.enterDestructionTimeManually = c.manual;
    z.destructionTime = c.editorTime;
    for (float countdown : c.countdowns) object.AddComponent<CountingProperty>().effectCountdown = countdown;
  });
  engine::SceneObject& player = MakePlayer();
  // The zone has replaced the editor's value before any contact. It takes the larger of that value
  // and the longest countdown and adds 0.1: max(0, 1.5, 4) + 0.1 = 4.1 and max(5, 1.5) + 0.1 =
  // 5.1. A manual value stays untouched.
  EXPECT_FLOAT_EQ(zone.destructionTime, c.expected);
  const engine::Ref<engine::SceneObject> zoneObject(zone.Owner());
  Touch(zone, player);
  EXPECT_FALSE(zoneObject->ActiveSelf()) << "hidden at the contact";
  // The two checks fall about 0.15 s before and after the delay, which leaves room for StepSeconds
  // rounding to whole frames of 0.1 s.
  StepSeconds(c.expected - 0.15f);
  EXPECT_TRUE(zoneObject.Get()) << "still there just before its time";
  StepSeconds(0.3f);
  EXPECT_FALSE(zoneObject.Get());
}

INSTANTIATE_TEST_SUITE_P(Zones, RemovalDelayTest,
                         ::testing::Values(DelayCase{"LongestCountdownPlusATenth", false, 0.0f, {1.5f, 4.0f}, 4.1f},
                                           DelayCase{"EditorValueWhenLonger", false, 5.0f, {1.5f}, 5.1f},
                                           DelayCase{"ManualValueEvenWhenShorter", true, 1.0f, {1.5f, 4.0f}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectorTest, HiddenSelfDestroyingZoneStillEndsItsEffectOnTime) {
  Effector& zone = MakeZone([](engine::SceneObject& object, Effector& z) {
    z.destroysSelfUponCollision = true;
    z.enterDestructionTimeManually = true;  // gone at the end of the contact's frame
    auto& speed = object.AddComponent<SpeedModifier>();
    speed.addingFactor = 3.0f;
    speed.hasEffectCountdown = true;
    speed.effectCountdown = 2.0f;
  });
  engine::SceneObject& player = MakePlayer();
  const engine::Ref<engine::SceneObject> zoneObject(zone.Owner());
  Touch(zone, player);
  Step();
  // The zone can no longer run anything itself, so the effect has to be ended by a routine on the
  // fixture's game manager.
  EXPECT_FALSE(zoneObject.Get());
  EXPECT_FLOAT_EQ(ModeOf(player).movementSpeed, 8.0f);
  // The step above already used 0.1 s, so this reaches 1.9 s of the 2 s countdown, and the next
  // 0.2 s goes past its end.
  StepSeconds(1.8f);
  EXPECT_FLOAT_EQ(ModeOf(player).movementSpeed, 8.0f);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(ModeOf(player).movementSpeed, 5.0f);
}

TEST_F(EffectorTest, PlaceholderStopsTheContactBeforeLaterPropertiesAndTheRemoval) {
  const char* const text = "You are trying to access a non-functional effector. Kindly add new functionality";
  const std::vector<std::function<void(engine::SceneObject&)>> placeholders{
      [](engine::SceneObject& object) { object.AddComponent<GameFramework::Effectors::Merger>(); },
      [](engine::SceneObject& object) { object.AddComponent<GameFramework::Effectors::Multiplier>(); }};
  engine::SceneObject& player = MakePlayer();
  for (const auto& addPlaceholder : placeholders) {
    Effector& zone = MakeZone([&](engine::SceneObject& object, Effector& z) {
      z.destroysSelfUponCollision = true;
      // Added ahead of the speed property, so the exception has to leave the contact before that
      // one is reached: the speed stays 5 instead of becoming 8.
      addPlaceholder(object);
      object.AddComponent<SpeedModifier>().addingFactor = 3.0f;
    });
    std::string raised;
    // The test calls the contact hook directly, so the exception comes straight through to here.
    // Catching it allows its text to be compared and the next placeholder to be tried.
    try {
      Touch(zone, player);
    } catch (const std::exception& failure) {
      raised = failure.what();
    }
    EXPECT_EQ(raised, text);
    EXPECT_FLOAT_EQ(ModeOf(player).movementSpeed, 5.0f);
    // A zone is hidden only after its properties have run, so the exception skips that step as
    // well.
    EXPECT_TRUE(zone.Owner().ActiveSelf());
  }
}

TEST_F(EffectorTest, PhysicsEntryAndExitEachApply) {
  MakeZone([](engine::SceneObject& object, Effector& z) {
    z.triggerTypes = {TriggerType::Enter, TriggerType::Exit};
    object.AddComponent<SpeedModifier>().addingFactor = 3.0f;
  });
  // The zone's box reaches 1 unit from the origin, so at x = 10 the step inside MakePlayer sees no
  // contact yet.
  engine::SceneObject& player = MakePlayer({10.0f, 0.0f, 0.0f});
  player.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  Step();
  EXPECT_FLOAT_EQ(ModeOf(player).movementSpeed, 8.0f);
  player.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  Step();
  // No countdown is set, so the first 3 is still there when the exit adds its own: 5 + 3 + 3 = 11.
  EXPECT_FLOAT_EQ(ModeOf(player).movementSpeed, 11.0f);
}

TEST_F(EffectorTest, PhysicsStayAppliesOnEveryStepAfterTheEntry) {
  CountingProperty* property = nullptr;
  MakeZone([&](engine::SceneObject& object, Effector& z) {
    z.triggerTypes = {TriggerType::Stay};
    property = &object.AddComponent<CountingProperty>();
  });
  engine::SceneObject& player = MakePlayer();
  player.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  Step(2);  // ten physics steps: the entry, then nine stays
  // Ten steps in two frames of 0.1 s means 0.02 s for each, so changing kFrame or the physics step
  // changes this 9.
  EXPECT_EQ(property->reactions, 9);
}

TEST_F(EffectorTest, SolidCollisionsCountAsContacts) {
  CountingProperty* property = nullptr;
  MakeZone([&](engine::SceneObject& object, Effector&) {
    // MakeZone builds a trigger box. It is made solid here, before the hooks run, so the contact
    // arrives as a collision instead.
    object.GetComponent<engine::BoxCollider>()->isTrigger = false;
    property = &object.AddComponent<CountingProperty>();
  });
  engine::SceneObject& player = MakePlayer({0.0f, 2.0f, 0.0f});
  // The player starts above the box and needs a body to fall onto it.
  player.AddComponent<engine::RigidBody>();
  StepSeconds(1.0f);
  // A falling player may bounce and land again, so the exact number is left open. With no trigger
  // kinds set only entries react, so the property's entry count must equal its reactions.
  EXPECT_GE(property->reactions, 1);
  EXPECT_EQ(property->NumberOfEnterCollisions(), property->reactions);
}

}  // namespace
}  // namespace effectorstest
