#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace engine;

namespace {

class Holder : public Component {
 public:
  Ref<SceneObject> object;
  Ref<Component> component;
  std::vector<Ref<SceneObject>> list;
  std::map<int, Ref<SceneObject>> map;
};

class DestroyOnDestroy : public Component {
 public:
  Ref<SceneObject> other;
  void OnDestroy() override {
    if (auto* o = other.Get()) Owner().GetWorld().DestroyImmediate(*o);
  }
};

class LifetimeTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(LifetimeTest, DestroyedObjectReadsAsNoneThroughEveryKindOfReference) {
  SceneObject& target = world.CreateObject("Target");
  Component& targetComponent = target.AddComponent<Holder>();
  Holder& holder = world.CreateObject("Holder").AddComponent<Holder>();
  holder.object = target;
  holder.component = targetComponent;
  holder.list.push_back(target);
  holder.map[7] = target;
  bool handlerSawTarget = true;
  Event<> ping;
  ping.Subscribe([captured = Ref<SceneObject>(target), &handlerSawTarget] { handlerSawTarget = captured.Get() != nullptr; });

  world.Destroy(target);
  EXPECT_NE(holder.object.Get(), nullptr) << "deferred destruction keeps the object until the end of the frame";
  EXPECT_EQ(world.FindWithTag("Untagged"), &holder.Owner()) << "a queued object is no longer found";

  world.Step(0.01f);
  ping.Raise();
  EXPECT_EQ(holder.object.Get(), nullptr);
  EXPECT_EQ(holder.component.Get(), nullptr);
  EXPECT_EQ(holder.list[0].Get(), nullptr);
  EXPECT_EQ(holder.map[7].Get(), nullptr);
  EXPECT_FALSE(handlerSawTarget);
}

TEST_F(LifetimeTest, ImmediateDestructionIsVisibleAtOnce) {
  SceneObject& target = world.CreateObject("Target");
  Ref<SceneObject> ref(target);
  world.DestroyImmediate(target);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(world.Find("Target"), nullptr);
}

TEST_F(LifetimeTest, ReusedSlotDoesNotReviveAStaleReference) {
  Ref<SceneObject> stale(world.CreateObject("Old"));
  world.DestroyImmediate(*stale.Get());
  world.Step(0.01f);
  for (int i = 0; i < 8; ++i) world.CreateObject("New");
  EXPECT_EQ(stale.Get(), nullptr);
}

TEST_F(LifetimeTest, DestroyingAParentDestroysItsChildren) {
  SceneObject& parent = world.CreateObject("Parent");
  Ref<SceneObject> child(world.CreateObject("Child", &parent.GetTransform()));
  world.DestroyImmediate(parent);
  EXPECT_EQ(child.Get(), nullptr);
}

TEST_F(LifetimeTest, DelayedDestructionFollowsGameTime) {
  Ref<SceneObject> target(world.CreateObject("Target"));
  world.Destroy(*target.Get(), 0.5f);
  world.Run(29, 1.0f / 60.0f);
  EXPECT_NE(target.Get(), nullptr);
  world.Run(2, 1.0f / 60.0f);
  EXPECT_EQ(target.Get(), nullptr);
}

TEST_F(LifetimeTest, DestroyHookMayDestroyOtherObjects) {
  SceneObject& first = world.CreateObject("First");
  Ref<SceneObject> second(world.CreateObject("Second"));
  first.AddComponent<DestroyOnDestroy>().other = second;
  world.Destroy(first);
  world.Step(0.01f);
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifetimeTest, TransformCannotBeDestroyedAlone) {
  SceneObject& object = world.CreateObject("A");
  world.DestroyImmediate(object.GetTransform());
  EXPECT_NE(world.Find("A"), nullptr);
  EXPECT_EQ(Debug::Entries().back().level, LogLevel::Error);
}

TEST_F(LifetimeTest, DestroyedComponentIsSkippedByLookups) {
  SceneObject& object = world.CreateObject("A");
  Holder& holder = object.AddComponent<Holder>();
  world.DestroyImmediate(holder);
  EXPECT_EQ(object.GetComponent<Holder>(), nullptr);
  Holder& replacement = object.AddComponent<Holder>();
  EXPECT_EQ(object.GetComponent<Holder>(), &replacement);
}

}  // namespace
