/*
 * Checks how templates are stored and how Instantiate copies an object with its children and
 * components. A template stays inactive and cannot be found by name, while its copy wakes up as a
 * normal object. References that point inside the copied hierarchy are redirected to the copy's
 * own parts, and those pointing outside are kept. The last test covers where a copy ends up when
 * it is given a parent.
 */
#include "engine/core/EventList.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Holds the kinds of links a copy has to deal with: to an object inside, to a component inside, to
// an object outside, and a listener bound to a target.
class Pointer : public Component {
 public:
  Ref<SceneObject> inside;
  Ref<Transform> insideTransform;
  Ref<SceneObject> outside;
  EventList<> onPoke;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

class TemplateTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(TemplateTest, TemplateIsNeverActiveNorFound) {
  SceneObject& stored = world.CreateTemplate("Stored");
  Pointer& pointer = stored.AddComponent<Pointer>();
  EXPECT_FALSE(stored.ActiveInHierarchy());
  EXPECT_EQ(pointer.awakeCount, 0);
  EXPECT_EQ(world.Find("Stored"), nullptr);
}

TEST_F(TemplateTest, CopyRedirectsInternalReferencesAndKeepsExternalOnes) {
  SceneObject& outside = world.CreateObject("Outside");
  SceneObject& root = world.CreateTemplate("Enemy");
  // Parented under the template, the gun becomes part of it, so references to it count as internal
  // when the template is copied.
  SceneObject& gun = world.CreateObject("Gun", &root.GetTransform());
  Pointer& pointer = root.AddComponent<Pointer>();
  pointer.inside = gun;
  pointer.insideTransform = gun.GetTransform();
  pointer.outside = outside;
  int pokedGun = 0;
  // Adds 1 when called with a target named Gun, since the comparison yields 0 or 1.
  pointer.onPoke.AddListener<SceneObject>(gun, [&](SceneObject& target) { pokedGun += target.Name() == "Gun"; });

  SceneObject& copy = world.Instantiate(root, Vector3{1, 2, 3}, Quat::Identity);
  Pointer* copied = copy.GetComponent<Pointer>();
  ASSERT_NE(copied, nullptr);
  // Reached through the copy's hierarchy, not by name, so the checks below compare against the
  // copied gun itself.
  SceneObject* copiedGun = &copy.GetTransform().GetChild(0)->Owner();
  EXPECT_EQ(copied->inside.Get(), copiedGun);
  EXPECT_EQ(copied->insideTransform.Get(), &copiedGun->GetTransform());
  EXPECT_EQ(copied->outside.Get(), &outside);
  EXPECT_EQ(copied->awakeCount, 1) << "the copy is created active";
  EXPECT_EQ(copy.GetTransform().Position(), (Vector3{1, 2, 3}));

  // The two guns share a name, so a call alone would not show which one the copied listener
  // targets. With the copied gun gone, that call must do nothing, while the template's still adds
  // 1.
  world.DestroyImmediate(*copiedGun);
  copied->onPoke.Invoke();
  EXPECT_EQ(pokedGun, 0) << "the copied call targets the copied gun, which is gone";
  pointer.onPoke.Invoke();
  EXPECT_EQ(pokedGun, 1) << "the template's call still targets the template's gun";
}

TEST_F(TemplateTest, PlacementUnderAParentKeepsWorldOrLocal) {
  SceneObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  SceneObject& original = world.CreateObject("Original");
  original.GetTransform().SetPosition({1, 0, 0});

  InstantiateOptions keepLocal;
  keepLocal.parent = &parent.GetTransform();
  // The original's local x of 1 is kept and now counts from the parent at 10, giving 11 in the
  // world.
  EXPECT_EQ(world.Instantiate(original, keepLocal).GetTransform().Position(), (Vector3{11, 0, 0}));

  InstantiateOptions keepWorld = keepLocal;
  // Now the world position is kept, so the copy stays at x = 1 although its parent is at 10.
  keepWorld.worldPositionStays = true;
  EXPECT_EQ(world.Instantiate(original, keepWorld).GetTransform().Position(), (Vector3{1, 0, 0}));
}

}  // namespace
