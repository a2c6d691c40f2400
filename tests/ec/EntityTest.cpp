/*
 * Checks how an entity finds, adds, initialises and ticks the components on its own object. Probe
 * components write each initialisation and tick into a log, so a test can compare the exact order
 * of calls. Most tests use Build, which attaches everything before activation; others attach
 * pieces one by one to cover late arrivals. Initialisation happens in the first step after that,
 * so a test must step the world before it expects entries in the log.
 */
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace GameFramework::EC;
using engine::Debug;
using engine::SceneObject;
using engine::World;
using ::testing::ElementsAre;

namespace {

using CallLog = std::vector<std::string>;

// Probes write here without a null check, so SetUp must set it before the world is stepped.
CallLog* gLog = nullptr;

// Writes "<label>.OnInit" and "<label>.<dt>[ fixed]" into the test's log.
template <int N>
class Probe : public EntityComponent {
 public:
  // The defaults serve a probe that the entity creates itself, without arguments. Its entries then
  // begin with "added".
  explicit Probe(std::string label = "added", UpdateMode mode = UpdateMode::Normal) : label(std::move(label)) {
    updateMode = mode;
  }

  // Runs inside OnInit, after the log entry, so a test can look at the siblings halfway through
  // initialisation.
  std::function<void(Probe&)> onInit;
  int initCount = 0;

  void OnInit() override {
    ++initCount;
    gLog->push_back(label + ".OnInit");
    if (onInit) onInit(*this);
  }
  void OnUpdate(float dt) override {
    // The same method serves all update modes, so the world's time tells whether this is a physics
    // step. The delta is written with six decimals, as in "0.062500".
    const bool fixed = World::Current().GetTime().inFixedStep;
    gLog->push_back(label + "." + std::to_string(dt) + (fixed ? " fixed" : ""));
  }

 private:
  std::string label;
};
using ProbeA = Probe<1>;
using ProbeB = Probe<2>;
using ProbeC = Probe<3>;
// The number in the template has no use but to make three distinct classes. An entity holds one
// component per exact class, so a single probe class could not appear three times.
AF_REGISTER_TYPE(ProbeA, EntityComponent, "GameFrameworkTest.ProbeA");
AF_REGISTER_TYPE(ProbeB, EntityComponent, "GameFrameworkTest.ProbeB");
AF_REGISTER_TYPE(ProbeC, EntityComponent, "GameFrameworkTest.ProbeC");

// Adds nothing to its base, so a lookup can tell the two apart by class alone.
class ArmouredLife : public LifeComponent {};
AF_REGISTER_TYPE(ArmouredLife, LifeComponent, "GameFrameworkTest.ArmouredLife");

// Overrides the creation and first-enable hooks without calling the base ones.
class OwnHooks : public EntityComponent {
 public:
  bool awoken = false;
  bool started = false;
  int ticks = 0;
  void Awake() override { awoken = true; }
  void Start() override { started = true; }
  void OnInit() override {}
  void OnUpdate(float) override { ++ticks; }
};
AF_REGISTER_TYPE(OwnHooks, EntityComponent, "GameFrameworkTest.OwnHooks");

class EntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::Clear();
    gLog = &log;
    // Both 1/32 and the frame of 1/16 are exact in binary, so one frame holds exactly two physics
    // steps with no rounding left over.
    engine::Time::SetFixedDeltaTime(1.0f / 32.0f);
  }

  // Builds the object in one batch, so the entity sees all its components when created.
  SceneObject& Build(const std::string& name, const std::function<void(SceneObject&)>& fill) {
    world.BeginActivationBatch();
    SceneObject& object = world.CreateObject(name);
    fill(object);
    world.EndActivationBatch();
    return object;
  }

  World world;
  // Declared after the world and therefore destroyed before it. A probe must not write to the log
  // while it is being destroyed.
  CallLog log;
};

// Holds the object's name, so a test that counts this message must call its object Soldier.
const std::string kMissingLife =
    "The entity Soldier does not contain the entity component LifeComponent, but the component was requested.";

TEST_F(EntityTest, LookupFindsOnlyTheExactClass) {
  SceneObject& soldier = Build("Soldier", [](SceneObject& o) {
    o.AddComponent<Entity>();
    o.AddComponent<ArmouredLife>();
  });
  auto& entity = *soldier.GetComponent<Entity>();

  EXPECT_NE(entity.GetEntityComponent<ArmouredLife>(), nullptr);
  EXPECT_EQ(entity.GetEntityComponent<LifeComponent>(), nullptr) << "a base class finds nothing";
  EXPECT_EQ(Debug::Count(kMissingLife), 1);
  EXPECT_EQ(entity.GetEntityComponent<EntityComponent>(), nullptr);
  EXPECT_TRUE(Debug::Contains(
      "The entity Soldier does not contain the entity component EntityComponent, but the component was requested."));
  // An absent component is reported as information, not as a warning or an error.
  EXPECT_EQ(Debug::Entries().back().level, engine::LogLevel::Info);
}

TEST_F(EntityTest, SubclassIsNotFoundUnderItsBase) {
  SceneObject& soldier = Build("Soldier", [](SceneObject& o) {
    o.AddComponent<Entity>();
    o.AddComponent<LifeComponent>();
  });
  EXPECT_EQ(soldier.GetComponent<Entity>()->GetEntityComponent<ArmouredLife>(), nullptr);
  EXPECT_NE(soldier.GetComponent<Entity>()->GetEntityComponent<LifeComponent>(), nullptr);
}

// The life sits on a child object. The step gives it time to start, so its absence from the index
// is not a matter of timing.
TEST_F(EntityTest, OnlyTheEntitysOwnObjectIsIndexed) {
  SceneObject& soldier = Build("Soldier", [](SceneObject& o) { o.AddComponent<Entity>(); });
  world.CreateObject("Hand", &soldier.GetTransform()).AddComponent<LifeComponent>();
  world.Step(0.1f);
  EXPECT_EQ(soldier.GetComponent<Entity>()->GetEntityComponent<LifeComponent>(), nullptr);
  EXPECT_TRUE(soldier.GetComponent<Entity>()->EntityComponents().empty());
}

// Both ways of destroying must look the same to the entity. Each round builds a new soldier and
// clears the messages, so the count of one holds per round.
TEST_F(EntityTest, DestroyedComponentReadsAsAbsentAndCanBeReplaced) {
  for (const bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of the frame");
    Debug::Clear();
    SceneObject& soldier = Build("Soldier", [](SceneObject& o) {
      o.AddComponent<Entity>();
      o.AddComponent<LifeComponent>();
    });
    auto& entity = *soldier.GetComponent<Entity>();
    auto* life = entity.GetEntityComponent<LifeComponent>();
    ASSERT_NE(life, nullptr);

    if (immediate) {
      world.DestroyImmediate(*life);
    } else {
      world.Destroy(*life);
    }
    // After Destroy the component still exists until the frame ends, but the lookup already treats
    // it as gone.
    EXPECT_EQ(entity.GetEntityComponent<LifeComponent>(), nullptr) << "marked for destruction counts as absent";
    EXPECT_EQ(Debug::Count(kMissingLife), 1);
    world.Step(0.1f);
    EXPECT_EQ(entity.GetEntityComponent<LifeComponent>(), nullptr);

    LifeComponent* replacement = entity.AddEntityComponent<LifeComponent>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(entity.GetEntityComponent<LifeComponent>(), replacement);
    EXPECT_EQ(entity.EntityComponents().size(), 1u) << "the stale entry is replaced, not kept beside";
    world.Destroy(soldier);
    world.Step(0.1f);
  }
}

// The refused call returns null, so a caller must check the result. The first component stays on
// the object and in the index.
TEST_F(EntityTest, AddingASecondLiveComponentIsRefused) {
  SceneObject& soldier = Build("Soldier", [](SceneObject& o) {
    o.AddComponent<Entity>();
    o.AddComponent<LifeComponent>();
  });
  auto& entity = *soldier.GetComponent<Entity>();
  LifeComponent* existing = entity.GetEntityComponent<LifeComponent>();

  EXPECT_EQ(entity.AddEntityComponent<LifeComponent>(), nullptr);
  EXPECT_TRUE(Debug::Contains("EntityComponent LifeComponent is already in the entity Soldier"));
  EXPECT_EQ(soldier.GetComponents<LifeComponent>().size(), 1u);
  EXPECT_EQ(entity.GetEntityComponent<LifeComponent>(), existing);
}

TEST_F(EntityTest, AddedComponentIsRegisteredTickedButNotInitialised) {
  SceneObject& soldier = Build("Soldier", [](SceneObject& o) { o.AddComponent<Entity>(); });
  // This step completes the entity's initialisation pass, so a probe added later comes too late
  // for it.
  world.Step(0.0625f);
  auto& entity = *soldier.GetComponent<Entity>();

  // The argument true adds the component when it is missing, and then no message about its absence
  // is logged.
  auto* added = entity.GetEntityComponent<ProbeA>(true);
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(Debug::Contains(
      "The entity Soldier does not contain the entity component ProbeA, but the component was requested."));
  world.Step(0.0625f);
  // OnInit has not run and GetEntity is still null, although the probe gets its tick. Code that
  // adds a component this way cannot count on either.
  EXPECT_EQ(added->initCount, 0);
  EXPECT_EQ(added->GetEntity(), nullptr);
  EXPECT_THAT(log, ElementsAre("added.0.062500")) << "ticked without initialisation";
}

// The first probe stands before the entity on the object and is still initialised with the rest,
// in object order.
TEST_F(EntityTest, InitialisationFollowsObjectOrderAndSeesLaterSiblingsUninitialised) {
  ProbeC* third = nullptr;
  bool thirdWasUninitialised = false;
  SceneObject& soldier = Build("Soldier", [&](SceneObject& o) {
    auto& first = o.AddComponent<ProbeA>("A");
    o.AddComponent<Entity>();
    o.AddComponent<ProbeB>("B");
    third = &o.AddComponent<ProbeC>("C");
    // While A initialises, the entity can already find C, but C has not run OnInit and has no
    // entity yet. An OnInit may therefore look up later siblings but not rely on their state.
    first.onInit = [&](ProbeA& self) {
      ProbeC* later = self.GetEntity()->GetEntityComponent<ProbeC>();
      thirdWasUninitialised = later == third && later->initCount == 0 && later->GetEntity() == nullptr;
    };
  });
  EXPECT_TRUE(log.empty()) << "initialisation waits for the first enable";

  world.Step(0.0625f);
  EXPECT_TRUE(thirdWasUninitialised);
  EXPECT_EQ(third->GetEntity(), soldier.GetComponent<Entity>());
  EXPECT_THAT(log, ElementsAre("A.OnInit", "B.OnInit", "C.OnInit", "A.0.062500", "B.0.062500", "C.0.062500"));

  log.clear();
  // Switching the object off and on enables it a second time, which brings new ticks but no second
  // OnInit.
  soldier.SetActive(false);
  soldier.SetActive(true);
  world.Step(0.0625f);
  EXPECT_THAT(log, ElementsAre("A.0.062500", "B.0.062500", "C.0.062500")) << "OnInit runs once";
}

// Without a batch the entity is created before the life is attached. An index filled only at
// creation would miss the life, so the check covers what is added up to the first enable.
TEST_F(EntityTest, ComponentsAttachedBeforeTheFirstEnableAreIndexedAndInitialised) {
  SceneObject& soldier = world.CreateObject("Soldier");
  auto& entity = soldier.AddComponent<Entity>();  // created at once, before its siblings exist
  auto& life = soldier.AddComponent<LifeComponent>();
  world.Step(0.0625f);
  EXPECT_EQ(entity.GetEntityComponent<LifeComponent>(), &life);
  EXPECT_TRUE(life.IsAlive());
}

// The probes are attached in the order late, fixed, normal, which differs from the order of the
// phases. Initialisation follows the object, while the ticks follow the frame: two physics steps
// of 0.03125, then normal, then late with 0.0625 each.
TEST_F(EntityTest, EachModeTicksInExactlyOnePhase) {
  Build("Soldier", [&](SceneObject& o) {
    o.AddComponent<Entity>();
    o.AddComponent<ProbeA>("L", UpdateMode::Late);
    o.AddComponent<ProbeB>("F", UpdateMode::Fixed);
    o.AddComponent<ProbeC>("N", UpdateMode::Normal);
  });
  world.Step(0.0625f);
  EXPECT_THAT(log, ElementsAre("L.OnInit", "F.OnInit", "N.OnInit", "F.0.031250 fixed", "F.0.031250 fixed",
                               "N.0.062500", "L.0.062500"));
  log.clear();
  world.Step(0.0625f);
  EXPECT_THAT(log, ElementsAre("F.0.031250 fixed", "F.0.031250 fixed", "N.0.062500", "L.0.062500"));
}

TEST_F(EntityTest, PausedTimeGivesZeroDeltaAndNoPhysicsSteps) {
  Build("Soldier", [&](SceneObject& o) {
    o.AddComponent<Entity>();
    o.AddComponent<ProbeA>("L", UpdateMode::Late);
    o.AddComponent<ProbeB>("F", UpdateMode::Fixed);
    o.AddComponent<ProbeC>("N", UpdateMode::Normal);
  });
  // Set before the first step, so initialisation itself takes place in paused time. Three frames
  // give three normal and three late ticks with a delta of 0, and no physics step since no time
  // builds up.
  engine::Time::SetTimeScale(0.0f);
  world.Run(3, 0.0625f);
  EXPECT_THAT(log, ElementsAre("L.OnInit", "F.OnInit", "N.OnInit", "N.0.000000", "L.0.000000", "N.0.000000",
                               "L.0.000000", "N.0.000000", "L.0.000000"));
}

// The class never calls the base hooks, so neither registration nor ticking may depend on them.
// Two frames in late mode give two ticks.
TEST_F(EntityTest, OwnCreationAndFirstEnableHooksKeepRegistrationAndTicks) {
  SceneObject& soldier = Build("Soldier", [](SceneObject& o) {
    o.AddComponent<Entity>();
    o.AddComponent<OwnHooks>().updateMode = UpdateMode::Late;
  });
  world.Run(2, 0.0625f);
  auto* own = soldier.GetComponent<Entity>()->GetEntityComponent<OwnHooks>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->awoken && own->started);
  EXPECT_EQ(own->GetEntity(), soldier.GetComponent<Entity>());
  EXPECT_EQ(own->ticks, 2);
}

// The lookup must return the copy's own life. An index copied along with the entity would still
// point to the components of the original.
TEST_F(EntityTest, CopiedEntityIndexesItsOwnComponents) {
  SceneObject& original = world.CreateTemplate("Soldier");
  original.AddComponent<Entity>();
  original.AddComponent<LifeComponent>();
  SceneObject& copy = world.Instantiate(original);
  world.Step(0.0625f);

  LifeComponent* life = copy.GetComponent<Entity>()->GetEntityComponent<LifeComponent>();
  EXPECT_EQ(life, copy.GetComponent<LifeComponent>());
  EXPECT_TRUE(life->IsAlive());
}

}  // namespace
