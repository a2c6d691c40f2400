/*
 * Checks two helpers that work on a scene object: one fetches an entity component through the
 * object's Entity, the other finds a descendant by name. Each test builds a small tree in its own
 * world and compares the returned address with the object it expects. Failed component lookups are
 * also told apart by their log messages, so the log is cleared before each test.
 */
#include "utility/SceneObjectExtensions.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

using GameFramework::EC::Entity;
using GameFramework::EC::LifeComponent;
using GameFramework::Utility::SceneObjectExtensions;
using engine::Debug;
using engine::SceneObject;
using engine::Transform;

namespace {

const char* const kNoEntity = "GetEntityComponent called on a sceneobject without the Component Entity.";

class SceneObjectExtensionsTest : public ::testing::Test {
 protected:
  // The log is reached through static calls and the tests count exact entries, so anything left
  // from an earlier test would spoil the counts.
  void SetUp() override { Debug::Clear(); }

  SceneObject& Child(SceneObject& parent, const std::string& name) {
    return world.CreateObject(name, &parent.GetTransform());
  }

  engine::World world;
};

TEST_F(SceneObjectExtensionsTest, LooksUpTheEntityOnTheObjectItselfOnly) {
  world.BeginActivationBatch();
  SceneObject& soldier = world.CreateObject("Soldier");
  soldier.AddComponent<Entity>();
  auto& life = soldier.AddComponent<LifeComponent>();
  world.EndActivationBatch();
  SceneObject& hand = Child(soldier, "Hand");

  EXPECT_EQ(SceneObjectExtensions::GetEntityComponent<LifeComponent>(&soldier), &life);
  // The parent has both components, yet the child gets null and a warning. The null object below
  // takes the same path, which raises the count to 2.
  EXPECT_EQ(SceneObjectExtensions::GetEntityComponent<LifeComponent>(&hand), nullptr) << "parents are not searched";
  EXPECT_EQ(Debug::Count(kNoEntity), 1);
  EXPECT_EQ(Debug::Entries().back().level, engine::LogLevel::Warning);
  EXPECT_EQ(SceneObjectExtensions::GetEntityComponent<LifeComponent>(nullptr), nullptr);
  EXPECT_EQ(Debug::Count(kNoEntity), 2);

  // With the component gone but the Entity still there, the lookup fails for another reason and
  // logs another message. Passing true then adds the component, and the last check confirms that
  // the Entity itself knows the added one.
  world.DestroyImmediate(life);
  EXPECT_EQ(SceneObjectExtensions::GetEntityComponent<LifeComponent>(&soldier), nullptr);
  EXPECT_TRUE(Debug::Contains(
      "The entity Soldier does not contain the entity component LifeComponent, but the component was requested."));
  LifeComponent* added = SceneObjectExtensions::GetEntityComponent<LifeComponent>(&soldier, true);
  EXPECT_NE(added, nullptr);
  EXPECT_EQ(soldier.GetComponent<Entity>()->GetEntityComponent<LifeComponent>(), added);
}

TEST_F(SceneObjectExtensionsTest, DirectChildWinsOverAnyDeeperObject) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& a = Child(root, "A");
  // The deeper "n" is created first, under an earlier child, so neither creation order nor a plain
  // depth-first walk would give the expected direct child.
  Child(a, "n");
  SceneObject& direct = Child(root, "n");
  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(&root, "n"), &direct.GetTransform());
}

// The search is not breadth-first. Once no direct child of the root matches, A is searched to its
// full depth before B is looked at, so a match four levels down beats one two levels down.
TEST_F(SceneObjectExtensionsTest, EarlierChildsWholeSubtreeWinsOverALaterChild) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& a = Child(root, "A");
  SceneObject& b = Child(root, "B");
  SceneObject& greatGrandchild = Child(Child(Child(a, "A1"), "A2"), "n");
  Child(b, "n");
  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(&root, "n"), &greatGrandchild.GetTransform());
}

TEST_F(SceneObjectExtensionsTest, EachLevelChecksAllItsChildrenBeforeDescending) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& a = Child(root, "A");
  // The match under A1 comes first in depth-first order, but A's own children are all compared
  // before A1 is entered, so A's second child wins.
  Child(Child(a, "A1"), "n");
  SceneObject& secondChildOfA = Child(a, "n");
  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(&root, "n"), &secondChildOfA.GetTransform());
}

TEST_F(SceneObjectExtensionsTest, NonRecursiveSearchAndMisses) {
  // The root carries the searched name itself, which lets a later check show that the search
  // starts with its children.
  SceneObject& root = world.CreateObject("n");
  SceneObject& a = Child(root, "A");
  Child(a, "Grandchild");
  Child(root, "lower");

  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(&root, "Grandchild", false), nullptr);
  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(&root, "A", false), &a.GetTransform());
  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(&root, "n"), nullptr) << "the object itself is not compared";
  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(&root, "Lower"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(nullptr, "A"), nullptr);

  engine::Ref<SceneObject> gone(root);
  SceneObject* stale = &root;
  world.DestroyImmediate(root);
  EXPECT_FALSE(gone);
  EXPECT_EQ(SceneObjectExtensions::FindFirstChildWithName(stale, "A"), nullptr) << "a destroyed object has none";
}

}  // namespace
