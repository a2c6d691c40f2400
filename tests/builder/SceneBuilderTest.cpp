/*
 * Checks when components built through a SceneBuilder get their Awake call, and what a copy of a
 * template takes with it. The builder holds the hooks back until it is destroyed, so the tests
 * close it in an inner block, or let the recipe function return, before they look at the probes. A
 * Probe stores what it saw at Awake, so the order of events can be read afterwards. The objects
 * belong to the world, so pointers taken inside a block stay usable after it.
 */
#include "BuilderFixture.h"
#include "builder/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>

using namespace buildertest;
using builder::ObjectBuilder;
using builder::SceneBuilder;

namespace {

// A root with a configured probe and a sibling added after it, and a child with
// a probe of its own, added once the root's components are in place.
void BuildProbes(engine::World& world) {
  SceneBuilder scene(world);
  ObjectBuilder root = scene.Object("Root");
  // The 5 here and the 7 below differ from the default of 1, so a hook that ran before the
  // configuring function would be caught by the speed it recorded.
  root.Add<Probe>([](Probe& probe) { probe.speed = 5.0f; });
  root.Add<Sibling>();
  root.Child("Child").Add<Probe>([](Probe& probe) { probe.speed = 7.0f; });
}

// Both the object and its Probe must exist, since each lookup is dereferenced directly.
Probe& ProbeOf(engine::World& world, const char* name) { return *world.Find(name)->GetComponent<Probe>(); }

TEST(SceneBuilderTest, ComponentsAreConfiguredBeforeTheirCreationHooks) {
  const struct {
    const char* how;
    std::function<void(engine::World&)> run;
  } cases[] = {
      {"built in a running world", [](engine::World& world) { BuildProbes(world); }},
      {"built as a scene's recipe",
       [](engine::World& world) {
         world.AddScene("Level", BuildProbes);
         // Scenes are loaded by index, and 0 is the only one added; a frame is stepped before the
         // probes are looked up.
         world.LoadScene(0);
         world.Step(0.02f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // A fresh world per case leaves one Root and one Child for the search by name.
    engine::World world;
    c.run(world);
    const Probe& root = ProbeOf(world, "Root");
    const Probe& child = ProbeOf(world, "Child");
    EXPECT_EQ(root.awakeCount, 1);
    EXPECT_EQ(root.speedAtAwake, 5.0f);
    EXPECT_TRUE(root.siblingAtAwake) << "a component added later in the recipe is there at Awake";
    EXPECT_EQ(child.awakeCount, 1);
    EXPECT_EQ(child.speedAtAwake, 7.0f);
  }
}

TEST(SceneBuilderTest, HooksWaitUntilTheRecipeIsDone) {
  engine::World world;
  Probe* probe = nullptr;
  {
    SceneBuilder scene(world);
    probe = &scene.Object("Late").Add<Probe>();
    probe->speed = 3.0f;  // set after Add returned, still before Awake
    EXPECT_EQ(probe->awakeCount, 0);
  }
  EXPECT_EQ(probe->awakeCount, 1);
  EXPECT_EQ(probe->speedAtAwake, 3.0f);
}

TEST(SceneBuilderTest, TemplateCopiesBringTheirOwnWiring) {
  engine::World world;
  engine::SceneObject* stored = nullptr;
  Counter* outside = nullptr;
  {
    SceneBuilder scene(world);
    outside = &scene.Object("Outside").Add<Counter>();
    ObjectBuilder coin = scene.Template("Coin").Tag("Pickup");
    Probe& probe = coin.Add<Probe>([](Probe& p) { p.speed = 2.0f; });
    Counter& sparkle = coin.Child("Sparkle").Add<Counter>();
    // This call stays within the template and the next one leaves it: a copy has to redirect the
    // first to its own Sparkle and keep the second on Outside.
    builder::Wire(probe.onHit, sparkle, [](Counter& c, int) { c.Press(); });
    builder::Wire(probe.onHit, *outside, [](Counter& c, int) { c.Press(); });
    stored = &coin.Object();
  }
  Probe& original = *stored->GetComponent<Probe>();
  EXPECT_EQ(original.awakeCount, 0) << "a template is never active";
  EXPECT_EQ(world.FindWithTag("Pickup"), nullptr) << "a template is never found";

  // The copy needs its fields before its hook runs, or it would record the default speed of 1 and
  // not the template's 2.
  engine::SceneObject& copy = world.Instantiate(*stored);
  Probe& copied = *copy.GetComponent<Probe>();
  EXPECT_EQ(copied.awakeCount, 1);
  EXPECT_EQ(copied.speedAtAwake, 2.0f);
  EXPECT_EQ(world.FindWithTag("Pickup"), &copy);

  copied.onHit.Invoke(1);
  Counter& copiedSparkle = *copy.GetTransform().GetChild(0)->Owner().GetComponent<Counter>();
  Counter& storedSparkle = *stored->GetTransform().GetChild(0)->Owner().GetComponent<Counter>();
  EXPECT_EQ(copiedSparkle.calls.size(), 1u) << "the copy's call reaches the copy's child";
  EXPECT_TRUE(storedSparkle.calls.empty());
  EXPECT_EQ(outside->calls.size(), 1u) << "a call out of the template still reaches its target";
}

TEST(SceneBuilderTest, ChildTemplateGoesWithItsParent) {
  engine::World world;
  engine::SceneObject* holder = nullptr;
  // A Ref turns false once its object is destroyed, which the last check relies on; a plain
  // pointer would dangle there.
  engine::Ref<engine::SceneObject> board;
  {
    SceneBuilder scene(world);
    ObjectBuilder manager = scene.Object("Manager");
    ObjectBuilder stored = manager.ChildTemplate("Board");
    stored.Child("Tile").Add<Probe>();
    holder = &manager.Object();
    board = stored.Object();
  }
  ASSERT_TRUE(board);
  EXPECT_EQ(&board->GetTransform().Parent()->Owner(), holder);
  EXPECT_FALSE(board->ActiveInHierarchy());
  EXPECT_EQ(world.Find("Tile"), nullptr);

  engine::SceneObject& copy = world.Instantiate(*board.Get());
  EXPECT_TRUE(copy.ActiveInHierarchy()) << "a copy of it is a live object";
  EXPECT_EQ(copy.GetTransform().GetChild(0)->Owner().GetComponent<Probe>()->awakeCount, 1);

  world.DestroyImmediate(*holder);
  EXPECT_FALSE(board) << "the template went with the object that keeps it";
}

}  // namespace
