#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The renderers of an object and of its descendants that are active, depth
// first in child order: an inactive object hides its whole subtree.
TEST(ComponentQueryTest, ComponentsInChildrenSkipInactiveSubtrees) {
  World world;
  SceneObject& root = world.CreateObject("Root");
  const auto child = [&](const char* name, SceneObject& parent, bool active) -> SceneObject& {
    SceneObject& object = world.CreateObject(name, &parent.GetTransform());
    object.AddComponent<MeshRenderer>();
    object.SetActive(active);
    return object;
  };
  root.AddComponent<MeshRenderer>();
  SceneObject& arm = child("Arm", root, true);
  child("Hand", arm, true);
  SceneObject& cloak = child("Cloak", root, false);
  child("Hood", cloak, true);
  child("Hat", root, true);
  std::vector<std::string> names;
  for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) names.push_back(renderer->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "Arm", "Hand", "Hat"}));
  EXPECT_EQ(root.GetComponentsInChildren<MeshRenderer>(true).size(), 6u);
}

}  // namespace
