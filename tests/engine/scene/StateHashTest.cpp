/*
 * Checks that World::StateHash gives the same value for the same run and a different one when a
 * relevant part of the state differs. HashAfter builds a small scene in a new world, applies an
 * optional change, runs one frame and returns the hash. Comparing a changed run with a plain one
 * isolates the effect of that change. Destroyed objects must leave no trace, while names,
 * transforms, component state, frame count and creation order must show.
 */
#include "engine/core/StateHasher.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A component whose state enters the hash.
class Counter final : public Component {
 public:
  std::uint32_t count = 7;
  // A component contributes what it adds here; the tests rely on this to make a change of `count`
  // visible.
  void HashState(StateHasher& hasher) const override { hasher.AddU32(count); }
};

// A turned, scaled root holding a counter, with a child off its centre.
void BuildScene(World& world) {
  SceneObject& root = world.CreateObject("Root");
  root.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  root.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  root.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  root.AddComponent<Counter>();
  SceneObject& child = world.CreateObject("Child", &root.GetTransform());
  // The offset makes the child's world position depend on the root's rotation and scale as well as
  // on its position.
  child.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.5f});
}

// The hash after building the scene, changing it, and one frame.
std::uint64_t HashAfter(const std::function<void(World&)>& change = [](World&) {}) {
  // A world of its own for each call keeps one run from influencing the next.
  World world;
  BuildScene(world);
  // The change comes before the frame, so whatever it queues for destruction is flushed before the
  // hash is taken.
  change(world);
  world.Step(0.02f);
  return world.StateHash();
}

TEST(StateHash, SameRunSameHashAndAKeptConstant) {
  const std::uint64_t hash = HashAfter();
  // Compares two runs within this process first, which separates a hash that varies between runs
  // from one whose definition has changed.
  EXPECT_EQ(HashAfter(), hash);
  // Kept from a run: the hash's definition is part of what replays are checked against.
  EXPECT_EQ(hash, 0x027f217aba41e0c9ull) << std::hex << hash;
}

TEST(StateHash, IdsAndDestroyedObjectsDoNotCount) {
  const std::uint64_t plain = HashAfter();
  // Objects made and destroyed first shift every later id and slot.
  EXPECT_EQ(plain, HashAfter([](World& world) {
              for (int i = 0; i < 3; ++i) world.DestroyImmediate(world.CreateObject("Gone"));
              // This one is still queued when the change returns; the frame in HashAfter then
              // removes it.
              world.Destroy(world.CreateObject("Queued"));
            }));
}

// Each case alters one thing and must move the hash away from the plain run's value.
TEST(StateHash, EachPartOfTheStateCounts) {
  struct Case {
    const char* what;
    std::function<void(World&)> change;
  };
  // Looks the child up in the world passed in, because every case runs in a newly built one.
  const auto child = [](World& world) -> SceneObject& { return *world.Find("Child"); };
  const std::vector<Case> cases = {
      {"a name", [&](World& world) { child(world).SetName("Other"); }},
      {"the active flag", [&](World& world) { child(world).SetActive(false); }},
      {"a position by one step of the float",
       [](World& world) {
         Transform& transform = world.Find("Root")->GetTransform();
         const Vector3 position = transform.Position();
         // From x = 1 the next float towards 2 is about 1.00000012. A hash that rounded positions
         // would miss this difference.
         transform.SetPosition({std::nextafter(position.x, 2.0f), position.y, position.z});
       }},
      {"a rotation", [&](World& world) { child(world).GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 1.0f}); }},
      {"a scale", [&](World& world) { child(world).GetTransform().SetLocalScale({1.0f, 1.0f, 1.5f}); }},
      {"a component's state", [](World& world) { world.Find("Root")->GetComponent<Counter>()->count = 8; }},
      {"another live object", [](World& world) { world.CreateObject("Extra"); }},
      {"the frame count", [](World& world) { world.Step(0.02f); }},
  };
  const std::uint64_t plain = HashAfter();
  for (const Case& c : cases) EXPECT_NE(HashAfter(c.change), plain) << c.what;
}

TEST(StateHash, CreationOrderCounts) {
  // Hashes right after creation, without a frame, so the two worlds differ in nothing but the
  // order of the two names.
  const auto twoObjects = [](const char* first, const char* second) {
    World world;
    world.CreateObject(first);
    world.CreateObject(second);
    return world.StateHash();
  };
  EXPECT_NE(twoObjects("A", "B"), twoObjects("B", "A"));
}

}  // namespace
