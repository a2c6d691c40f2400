/*
 * Checks that a World owns what could otherwise be global: one state object per class, object ids,
 * the log and the analytics counters. Constructing a world makes it the current one, so the order
 * in which the tests build and end worlds decides what World::Current and the static Debug,
 * Analytics and Camera calls see. Inner scopes and std::optional fix the moment a world ends, and
 * Witness and StateWriter report it into a list that outlives the world.
 */
#include "engine/core/Analytics.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A state that says when it goes, into a list outside every world.
struct Witness {
  // Null until a test sets it, so a state that was only read goes without a report.
  std::vector<std::string>* events = nullptr;
  std::string name;
  int value = 0;
  ~Witness() {
    if (events) events->push_back(name + " gone");
  }
};
// Adds nothing but a type of its own, which gives it a separate state although its base already
// has one.
struct OtherWitness : Witness {};

// Writes into its world's state as it goes, so the state must outlive it.
class StateWriter : public Component {
 public:
  ~StateWriter() override {
    Witness& witness = World::Current().State<Witness>();
    if (witness.events) witness.events->push_back("component gone");
  }
};

// Which world was current while it was built and woken.
class WorldSpy : public Component {
 public:
  WorldSpy() : builtIn(World::CurrentOrNull()) {}
  void Awake() override { awokeIn = World::CurrentOrNull(); }
  World* builtIn;
  World* awokeIn = nullptr;
};

TEST(WorldStateTest, StateIsMadeOnFirstUseKeptByItsWorldAndGoesAfterEveryObject) {
  std::vector<std::string> events;
  {
    World world;
    // The writer is made before either state. Plain reverse order of creation would therefore end
    // the states first and fail the expectation below.
    world.CreateObject("Writer").AddComponent<StateWriter>();
    Witness& first = world.State<Witness>();
    first.events = &events;
    first.name = "witness";
    first.value = 7;
    OtherWitness& other = world.State<OtherWitness>();
    other.events = &events;
    other.name = "other";
    EXPECT_EQ(&world.State<Witness>(), &first) << "one per class and world";
    EXPECT_EQ(world.State<Witness>().value, 7);
    EXPECT_TRUE(events.empty());
  }
  EXPECT_EQ(events, (std::vector<std::string>{"component gone", "other gone", "witness gone"}))
      << "objects first, then the states, the last made first";

  World later;
  EXPECT_EQ(later.State<Witness>().value, 0) << "a later world starts from the default";
  EXPECT_EQ(later.State<Witness>().events, nullptr);
}

TEST(WorldStateTest, IdKeptFromAnEarlierWorldReadsAsNoneInALaterOne) {
  std::optional<World> earlier(std::in_place);
  const Ref<SceneObject> kept(earlier->CreateObject("Kept"));
  const ObjectId keptId = kept.Id();
  earlier.reset();

  World later;
  SceneObject& fresh = later.CreateObject("Fresh");
  // Index and generation both match the old id, so these two numbers alone cannot tell the worlds
  // apart; the Ref has to.
  EXPECT_EQ(fresh.Id().index, keptId.index);
  EXPECT_EQ(fresh.Id().generation, keptId.generation) << "every world hands out the same ids";
  EXPECT_EQ(kept.Get(), nullptr) << "yet the earlier world's id names no object here";
  EXPECT_NE(Ref<SceneObject>(fresh), kept);
}

TEST(WorldStateTest, ComponentOfAWorldThatIsNotCurrentIsBuiltAndWokenInItsOwn) {
  World first;
  World second;
  // An assert, because the checks below prove nothing unless the other world is current when they
  // start.
  ASSERT_EQ(World::CurrentOrNull(), &second);
  WorldSpy& spy = first.CreateObject("Spy").AddComponent<WorldSpy>();
  EXPECT_EQ(spy.builtIn, &first);
  EXPECT_EQ(spy.awokeIn, &first);
  Camera& camera = first.CreateObject("Camera").AddComponent<Camera>();
  camera.Owner().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), nullptr) << "the second world has no camera";
  EXPECT_EQ(World::CurrentOrNull(), &second) << "the second world is current again";

  // Instantiate builds components too, so it has to switch to its own world just as AddComponent
  // does.
  SceneObject& copy = first.Instantiate(spy.Owner());
  EXPECT_EQ(copy.GetComponent<WorldSpy>()->builtIn, &first);
}

TEST(WorldStateTest, DestroyingAnEarlierWorldFirstLeavesTheLaterOneCurrent) {
  std::optional<World> first(std::in_place);
  std::optional<World> second(std::in_place);
  // Ends the older world while the newer one lives, the reverse of the usual scope order.
  first.reset();
  EXPECT_EQ(World::CurrentOrNull(), &*second);
  second.reset();
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
  World third;
  EXPECT_EQ(World::CurrentOrNull(), &third);
}

TEST(WorldStateTest, EachWorldKeepsItsOwnLogAndAnalytics) {
  {
    World world;
    Debug::Log("from the first run");
    Analytics::Initialize();
    EXPECT_TRUE(Debug::Contains("from the first run"));
    EXPECT_EQ(Analytics::InitializeCount(), 1);
  }
  // Between worlds nothing is kept, and nothing breaks.
  Debug::Log("between runs");
  Analytics::Initialize();
  EXPECT_TRUE(Debug::Entries().empty());
  EXPECT_FALSE(Analytics::IsInitialized());

  World world;
  EXPECT_TRUE(Debug::Entries().empty()) << "a fresh log";
  EXPECT_EQ(Analytics::InitializeCount(), 0) << "a run is a start-up of its own";
}

}  // namespace
