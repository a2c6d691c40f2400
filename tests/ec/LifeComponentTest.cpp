/*
 * These tests check how LifeComponent changes health, when it switches between alive and dead, and
 * which events it raises in which order. They also cover DamageDetails, which applies damage to
 * both sides of an exchange. The fixture turns delegate calls into short texts in one shared
 * vector, so a single comparison checks content, order and absence of events. Tests clear that
 * vector after their preparation to look at the next action alone. Spawned entities are stepped
 * once before use, because damage is refused until the component is initialised.
 */
#include "ec/DamageDetails.h"
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace GameFramework::EC;
using engine::Debug;
using engine::SceneObject;
using engine::ScopedConnection;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Trims the six decimals that std::to_string writes: 20.5 gives "20.500000" and then "20.5", while
// 30 gives "30.000000", "30." and finally "30". The decimal point stops the trimming, so 100 keeps
// its own zeros.
std::string Text(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// An entity with a life component of 100 whose events, and every entity's
// death, are written into `events`.
class LifeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::Clear();
    soldier = &Spawn("Soldier");
    life = soldier->GetComponent<LifeComponent>();
    Record(*life);
    // This delegate belongs to the class and not to one component, so deaths of entities that were
    // never passed to Record are written too. The entity can be null when it was destroyed earlier
    // in the same death, which is written as "none".
    connections.emplace_back(LifeComponent::onAnyEntityDieDelegate.Subscribe([this](Entity* dead, SceneObject*) {
      events.push_back(std::string("AnyDie(") + (dead ? dead->Name() : "none") + ")");
    }));
  }

  // Sets `destroyOnDeath` before activation, then steps once so that the returned object can
  // already take damage. The world owns the object.
  SceneObject& Spawn(const std::string& name, bool destroyOnDeath = false) {
    world.BeginActivationBatch();
    SceneObject& object = world.CreateObject(name);
    object.AddComponent<Entity>();
    object.AddComponent<LifeComponent>(100.0f).destroyOnDeath = destroyOnDeath;
    world.EndActivationBatch();
    world.Step(0.01f);
    return object;
  }

  // Adds one component's own events to the shared vector. Call it once per component, or its texts
  // appear twice.
  void Record(LifeComponent& target) {
    connections.emplace_back(target.onTakeDamageDelegate.Subscribe([this](float damage, bool didDie, DamageObjects) {
      // Lethal hits are expected to raise no such event at all, so a ", died" suffix would show up
      // as a mismatch in the tables.
      events.push_back("TakeDamage(" + Text(damage) + (didDie ? ", died)" : ")"));
    }));
    connections.emplace_back(target.onHealDelegate.Subscribe([this](float amount, bool revived, bool full, DamageObjects) {
      events.push_back("Heal(" + Text(amount) + (revived ? ", revived" : "") + (full ? ", full)" : ")"));
    }));
    connections.emplace_back(target.onReviveDelegate.Subscribe([this] { events.push_back("Revive"); }));
    connections.emplace_back(target.onDieDelegate.Subscribe([this](SceneObject& died, SceneObject* causer) {
      events.push_back("Die(" + died.Name() + ", " + (causer ? causer->Name() : "none") + ")");
    }));
    target.OnDeathEvent.AddListener([this] { events.push_back("DeathEvent"); });
  }

  // Members are destroyed in reverse order: the connections go first, then the vector their
  // handlers write to, and the world last. Keep `events` above `connections`, so that the vector
  // outlives the connections.
  World world;
  SceneObject* soldier = nullptr;
  LifeComponent* life = nullptr;
  std::vector<std::string> events;
  std::vector<ScopedConnection> connections;
};

TEST_F(LifeTest, InitialisationMakesTheEntityAliveAtItsEditorHealth) {
  world.BeginActivationBatch();
  SceneObject& object = world.CreateObject("Fresh");
  object.AddComponent<Entity>();
  auto& fresh = object.AddComponent<LifeComponent>(80.0f);
  world.EndActivationBatch();
  // The batch has ended but no step has run, so the component is active yet not initialised and
  // health stays at 80 instead of falling to 70.
  fresh.TakeDamage(10.0f);
  EXPECT_EQ(fresh.Health(), 80.0f) << "refused until initialised";

  world.Step(0.01f);
  EXPECT_TRUE(fresh.IsAlive() && fresh.CanTakeDamage() && fresh.CanHeal());
  // The constructor's health also becomes the maximum.
  EXPECT_EQ(fresh.MaximumHealth(), 80.0f);
}

// The outcome of a single hit on an entity with 100 health. `events` is the complete expected
// list, so an extra event fails as well as a missing one.
struct DamageCase {
  const char* name;
  float damage;
  float health;
  bool alive;
  std::vector<std::string> events;
};

class DamageTable : public LifeTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTable, AppliesDamageAndRaisesItsEvents) {
  const DamageCase& c = GetParam();
  life->TakeDamage(c.damage);
  EXPECT_EQ(life->Health(), c.health);
  EXPECT_EQ(life->IsAlive(), c.alive);
  EXPECT_EQ(events, c.events);
}

// Worked from 100 health: 30 leaves 70, and -20 gives 120, so negative damage can lift health
// above the maximum. A hit of 250 ends at 0 and not at -150, and infinity ends there too. Death
// replaces the TakeDamage event with three others in a fixed order: the component's own delegate,
// the class-wide one, then OnDeathEvent.
INSTANTIATE_TEST_SUITE_P(
    Life, DamageTable,
    ::testing::Values(DamageCase{"Hit", 30.0f, 70.0f, true, {"TakeDamage(30)"}},
                      DamageCase{"Zero", 0.0f, 100.0f, true, {"TakeDamage(0)"}},
                      DamageCase{"Negative", -20.0f, 120.0f, true, {"TakeDamage(-20)"}},
                      DamageCase{"ExactlyLethal", 100.0f, 0.0f, false, {"Die(Soldier, none)", "AnyDie(Soldier)", "DeathEvent"}},
                      DamageCase{"Overkill", 250.0f, 0.0f, false, {"Die(Soldier, none)", "AnyDie(Soldier)", "DeathEvent"}},
                      DamageCase{"Infinite", std::numeric_limits<float>::infinity(), 0.0f, false,
                                 {"Die(Soldier, none)", "AnyDie(Soldier)", "DeathEvent"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeTest, ProtectedOrDeadEntityIgnoresDamage) {
  life->SetCanTakeDamage(false);
  life->TakeDamage(500.0f);
  EXPECT_EQ(life->Health(), 100.0f);
  life->SetCanTakeDamage(true);
  // Kills without damage. Being dead is a state of its own, not derived from health, which is why
  // health still reads 100 below.
  life->Die(nullptr);
  events.clear();

  life->TakeDamage(10.0f);
  life->Die(nullptr);
  EXPECT_THAT(events, IsEmpty()) << "damage to the dead and a second death are silent";
  EXPECT_EQ(life->Health(), 100.0f) << "a direct death leaves health as it was";
}

TEST_F(LifeTest, DeathNamesAnExistingCauserOnly) {
  SceneObject& gunner = Spawn("Gunner");
  // The first hit leaves 40 and writes entry 0. The second one kills and writes entries 1 to 3, so
  // the other entity's death lands at index 4.
  life->TakeDamage(60.0f, gunner.GetComponent<Entity>(), {});
  Entity* gunnerEntity = gunner.GetComponent<Entity>();
  // Destroys just the Entity component; the gunner's object still exists, yet the death names no
  // causer.
  world.DestroyImmediate(*gunnerEntity);
  life->TakeDamage(60.0f, gunnerEntity, {});
  EXPECT_EQ(events.at(1), "Die(Soldier, none)") << "a destroyed causer reads as none";

  SceneObject& other = Spawn("Other");
  auto* otherLife = other.GetComponent<LifeComponent>();
  Record(*otherLife);
  // The soldier is dead by now but not destroyed, so it still counts as a causer.
  otherLife->TakeDamage(100.0f, soldier->GetComponent<Entity>(), {});
  EXPECT_EQ(events.at(4), "Die(Other, Soldier)");
}

TEST_F(LifeTest, DeathHandlersSeeTheEntityAlreadyDead) {
  bool aliveInHandler = true;
  ScopedConnection check = life->onDieDelegate.Subscribe([&](SceneObject&, SceneObject*) {
    aliveInHandler = life->IsAlive();
    // Damage from inside the death handler must be ignored. The state is already dead at this
    // point, which prevents a nested second death and a second set of events.
    life->TakeDamage(10.0f);
  });
  life->TakeDamage(100.0f);
  EXPECT_FALSE(aliveInHandler);
  EXPECT_THAT(events, ElementsAre("Die(Soldier, none)", "AnyDie(Soldier)", "DeathEvent"));
}

// Runs the same death twice, with the object destroyed inside the handler and with destruction put
// off to the end of the frame. The remaining events must still be raised in both runs, even though
// the component itself may be gone by then.
TEST_F(LifeTest, HandlerMayDestroyTheEntityDuringItsOwnDeath) {
  for (const bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of the frame");
    events.clear();
    SceneObject& victim = Spawn("Victim", true);
    auto* victimLife = victim.GetComponent<LifeComponent>();
    Record(*victimLife);
    ScopedConnection destroyer = victimLife->onDieDelegate.Subscribe([&](SceneObject& died, SceneObject*) {
      if (immediate) {
        world.DestroyImmediate(died);
      } else {
        world.Destroy(died);
      }
    });
    // A Ref turns false when its object is destroyed, whereas the plain reference could not be
    // tested afterwards.
    engine::Ref<SceneObject> ref(victim);
    victimLife->TakeDamage(1000.0f);
    // Destroyed at once, the entity can no longer be named, so the class-wide event carries null.
    // With the deferred destruction it is still there and is named.
    EXPECT_THAT(events, ElementsAre("Die(Victim, none)", immediate ? "AnyDie(none)" : "AnyDie(Victim)", "DeathEvent"));
    world.Step(0.01f);
    EXPECT_FALSE(ref);
  }
}

TEST_F(LifeTest, DestroyOnDeathRemovesTheObjectAfterItsDelay) {
  SceneObject& victim = Spawn("Victim", true);
  auto* victimLife = victim.GetComponent<LifeComponent>();
  engine::Ref<SceneObject> ref(victim);
  victimLife->TakeDamage(100.0f);
  // Checks at 1.4 s and 1.6 s, on either side of the 1.5 s delay, so rounding in the summed 0.1 s
  // steps cannot decide the result.
  world.Run(14, 0.1f);
  EXPECT_TRUE(ref) << "still there after 1.4 s";
  world.Run(2, 0.1f);
  EXPECT_FALSE(ref) << "gone after 1.5 s";
}

// Damage first, then one heal. `health` and `events` describe the state after the heal, as the
// events of the damage are cleared.
struct HealCase {
  const char* name;
  float damageFirst;  // 100 or more kills
  float heal;
  float health;
  std::vector<std::string> events;
};

class HealTable : public LifeTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealTable, HealsUpToTheMaximum) {
  const HealCase& c = GetParam();
  life->TakeDamage(c.damageFirst);
  events.clear();
  Debug::Clear();
  life->Heal(c.heal);
  EXPECT_EQ(life->Health(), c.health);
  EXPECT_TRUE(life->IsAlive());
  EXPECT_EQ(events, c.events);
  // The log, like the event, reports the requested amount and not the part that fitted under the
  // maximum. The second entry holds the resulting health followed by the maximum.
  EXPECT_TRUE(Debug::Contains("Soldier took " + Text(c.heal) + " healing!"));
  EXPECT_TRUE(Debug::Contains(Text(c.health) + " 100"));
}

// 90 + 30 would be 120 and is capped at 100, but the event still says 30. A heal of -60 on 50
// gives -10 and the entity lives on, since healing does not check for death. A dead entity is
// revived to 100 before the heal of 1 is counted, so Revive comes before Heal.
INSTANTIATE_TEST_SUITE_P(Life, HealTable,
                         ::testing::Values(HealCase{"CappedAtMaximum", 10.0f, 30.0f, 100.0f, {"Heal(30, full)"}},
                                           HealCase{"Partial", 50.0f, 20.5f, 70.5f, {"Heal(20.5)"}},
                                           HealCase{"NegativeDoesNotKill", 50.0f, -60.0f, -10.0f, {"Heal(-60)"}},
                                           HealCase{"RevivesTheDeadAtFullHealth", 100.0f, 1.0f, 100.0f,
                                                    {"Revive", "Heal(1, revived, full)"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeTest, HealLockAndDestroyOnDeathRefuseHeals) {
  life->TakeDamage(100.0f);
  // The lock refuses the heal as a whole, including the revival that a heal of a dead entity would
  // otherwise bring.
  life->SetCanHeal(false);
  events.clear();
  life->Heal(50.0f);
  EXPECT_FALSE(life->IsAlive());
  life->Revive();
  EXPECT_TRUE(life->IsAlive()) << "the heal lock does not stop Revive";
  EXPECT_EQ(life->Health(), 100.0f);

  SceneObject& victim = Spawn("Victim", true);
  auto* victimLife = victim.GetComponent<LifeComponent>();
  victimLife->TakeDamage(100.0f);
  // An entity that is due for removal refuses both ways back to life.
  victimLife->Heal(50.0f);
  victimLife->Revive();
  EXPECT_FALSE(victimLife->IsAlive());
  // The victim was not passed to Record, so its death shows up through the class-wide delegate
  // alone.
  EXPECT_THAT(events, ElementsAre("Revive", "AnyDie(Victim)"));
}

TEST_F(LifeTest, ReviveSetsHealthByItsArguments) {
  life->TakeDamage(100.0f);
  // With false as the second argument the 50 is not applied, leaving a living entity with 0
  // health.
  life->Revive(50.0f, false);
  EXPECT_TRUE(life->IsAlive());
  EXPECT_EQ(life->Health(), 0.0f) << "health kept at 0";
  // 0 - 0 is still 0, which counts as lethal. The same zero damage at 100 health merely raises
  // TakeDamage.
  life->TakeDamage(0.0f);
  EXPECT_FALSE(life->IsAlive()) << "any damage kills again";

  life->Revive(250.0f);
  EXPECT_EQ(life->Health(), 250.0f) << "not capped";
  // 250 - 210 leaves 40, and Revive without arguments then sets 100 although the entity never
  // died.
  life->TakeDamage(210.0f);
  life->Revive();
  EXPECT_EQ(life->Health(), 100.0f) << "a living entity is revived too";
  EXPECT_EQ(std::count(events.begin(), events.end(), "Revive"), 3);
}

TEST_F(LifeTest, HealthEntersTheStateHash) {
  // No step runs between the three hashes, so health is the thing that changes: 100, 90 and 100
  // again.
  const std::uint64_t full = world.StateHash();
  life->TakeDamage(10.0f);
  EXPECT_NE(world.StateHash(), full);
  life->Heal(10.0f);
  EXPECT_EQ(world.StateHash(), full) << "the health, not the history, counts";
}

// NaN compares false with everything, so once stored in health it would keep a test such as "at or
// below 0" from ever being true. Each of the three calls is refused with one log entry, and the
// last hit proves that death still works.
TEST_F(LifeTest, NaNAmountsChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  life->TakeDamage(nan);
  life->Heal(nan);
  life->Revive(nan);
  EXPECT_EQ(life->Health(), 100.0f);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_EQ(Debug::Entries().size(), 3u);
  EXPECT_EQ(Debug::Entries().front().level, engine::LogLevel::Warning);
  life->TakeDamage(100.0f);
  EXPECT_FALSE(life->IsAlive()) << "health still counts down to death";
}

TEST_F(LifeTest, DamageObjectsReachTheListenersUnchanged) {
  SceneObject& missile = world.CreateObject("Missile");
  // The second reference is empty on purpose: listeners receive it in its place in the list and
  // must expect null.
  const std::vector<engine::Ref<engine::Object>> objects{missile, engine::Ref<engine::Object>()};
  std::vector<engine::Object*> seen;
  ScopedConnection take = life->onTakeDamageDelegate.Subscribe([&](float, bool, DamageObjects passed) {
    for (const auto& ref : passed) seen.push_back(ref.Get());
  });
  life->TakeDamage(5.0f, nullptr, objects);
  EXPECT_THAT(seen, ElementsAre(&missile, nullptr));
}

TEST_F(LifeTest, DamageDetailsApplyOnceToEachDamagedSide) {
  SceneObject& gunner = Spawn("Gunner");
  auto* gunnerLife = gunner.GetComponent<LifeComponent>();
  Entity* attacker = gunner.GetComponent<Entity>();
  Entity* receiver = soldier->GetComponent<Entity>();

  // The attacker takes 10 and the receiver 30, giving 90 and 70. The second call does nothing
  // because `applied` is set; otherwise the values would be 80 and 40.
  DamageDetails exchange(attacker, receiver, 10.0f, 30.0f, {});
  exchange.ApplyDamage();
  exchange.ApplyDamage();
  EXPECT_TRUE(exchange.applied);
  EXPECT_EQ(life->Health(), 70.0f);
  EXPECT_EQ(gunnerLife->Health(), 90.0f);

  // Here the 40 reaches neither side: the receiver is not damaged and the attacker has no amount.
  // The exchange still counts as applied.
  DamageDetails toAttackerOnly(attacker, receiver, 40.0f, true);
  toAttackerOnly.ApplyDamage();
  EXPECT_EQ(gunnerLife->Health(), 90.0f) << "marked damaged, but with no amount";
  EXPECT_EQ(life->Health(), 70.0f);
  EXPECT_TRUE(toAttackerOnly.applied);

  DamageDetails lethal(attacker, receiver, 70.0f);
  // The details were built while the attacker existed and are applied after it is gone. The
  // receiver still takes its 70, exactly the health it has left.
  world.DestroyImmediate(gunner);
  lethal.ApplyDamage();
  EXPECT_EQ(events.back(), "DeathEvent");
  EXPECT_EQ(std::count(events.begin(), events.end(), "Die(Soldier, none)"), 1) << "the gone attacker reads as none";
}

TEST_F(LifeTest, DamageDetailsSkipASideWithoutLife) {
  SceneObject& crate = world.CreateObject("Crate");
  crate.AddComponent<Entity>();
  world.Step(0.01f);
  // The soldier is the attacker and loses 5. The crate has an Entity but no LifeComponent, so its
  // side is skipped with a log entry, and the other side is still applied.
  DamageDetails hit(soldier->GetComponent<Entity>(), crate.GetComponent<Entity>(), 5.0f, 5.0f, {});
  hit.ApplyDamage();
  EXPECT_EQ(life->Health(), 95.0f);
  EXPECT_TRUE(Debug::Contains(
      "The entity Crate does not contain the entity component LifeComponent, but the component was requested."));
}

}  // namespace
