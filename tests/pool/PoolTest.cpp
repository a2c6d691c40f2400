/*
 * Exercises an object pool that is filled from pairs of template and amount and then asked by tag
 * for a free copy. A copy is taken by activating it and given back by deactivating it; GetObject
 * itself reserves nothing and returns null when no copy is free. The pool is reached through
 * static functions, not through a World, so the tests keep apart by using different tags.
 */
#include "pool/Pool.h"
#include "pool/SampleGameManager.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ObjectPool::Pool;
using ObjectPool::PoolItem;
using engine::SceneObject;
using engine::World;

namespace {

// Counts the creation hooks of the copies.
class WakeCounter : public engine::Component {
 public:
  static inline int awakeCalls = 0;
  void Awake() override { ++awakeCalls; }
};

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::Clear();
    // The counter is static and would otherwise carry over from the test before.
    WakeCounter::awakeCalls = 0;
  }

  SceneObject& Template(const std::string& name, const std::string& tag) {
    SceneObject& original = world.CreateTemplate(name);
    original.SetTag(tag);
    original.AddComponent<WakeCounter>();
    return original;
  }

  World world;
};

TEST_F(PoolTest, HandsOutInactiveCopiesUntilItRunsOut) {
  Pool::CreateObjectPool({{Template("Coin", "RunsOut"), 2}, {Template("Gem", "RunsOutOther"), 1}});
  EXPECT_EQ(WakeCounter::awakeCalls, 0) << "pooled copies wait inactive, not yet created";

  SceneObject* first = Pool::GetObject("RunsOut");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->ActiveInHierarchy());
  EXPECT_EQ(Pool::GetObject("RunsOut"), first) << "not taken until activated";

  first->SetActive(true);
  SceneObject* second = Pool::GetObject("RunsOut");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  second->SetActive(true);
  EXPECT_EQ(Pool::GetObject("RunsOut"), nullptr);
  // Awake runs on first activation, so the two activated coins count, while the Gem copy, still
  // inactive, does not.
  EXPECT_EQ(WakeCounter::awakeCalls, 2);

  first->SetActive(false);
  EXPECT_EQ(Pool::GetObject("RunsOut"), first) << "deactivating hands it back";
  EXPECT_EQ(Pool::GetObject("NoSuchTag"), nullptr);
  EXPECT_EQ(Pool::GetObject("RunsOutOther")->Name(), "Gem");
}

TEST_F(PoolTest, ZeroOrNegativeAmountsMakeNoCopies) {
  // Both amounts are accepted in silence: they give no copies and no log entry.
  Pool::CreateObjectPool({{Template("Coin", "Amounts"), 0}, {Template("Coin", "Amounts"), -3}});
  EXPECT_EQ(Pool::GetObject("Amounts"), nullptr);
  EXPECT_TRUE(engine::Debug::Entries().empty());
}

TEST_F(PoolTest, ActiveCopyUnderAnInactiveParentCountsAsFree) {
  Pool::CreateObjectPool({{Template("Coin", "Parented"), 1}});
  SceneObject* copy = Pool::GetObject("Parented");
  SceneObject& shelf = world.CreateObject("Shelf");
  shelf.SetActive(false);
  copy->GetTransform().SetParent(&shelf.GetTransform());
  // The copy's own flag is now on, but the inactive shelf keeps it inactive in the hierarchy, and
  // that is the state the pool goes by.
  copy->SetActive(true);
  EXPECT_EQ(Pool::GetObject("Parented"), copy);
}

TEST_F(PoolTest, CopiesGoneWithTheirLevelAreSkipped) {
  SceneObject& coin = Template("Coin", "Level");
  world.AddScene("Level 0", [&](World&) { Pool::CreateObjectPool({{coin, 3}}); });
  world.AddScene("Level 1", [](World&) {});
  world.LoadScene(0);
  world.Step(0.01f);
  ASSERT_NE(Pool::GetObject("Level"), nullptr);

  // The three copies were made by the loader of level 0 and go with that level, while the template
  // stays usable for the refill below.
  world.LoadScene(1);
  world.Step(0.01f);
  EXPECT_EQ(Pool::GetObject("Level"), nullptr) << "every entry gone: an empty pool";

  // A refill after the dead entries: the live copy is found behind them.
  Pool::CreateObjectPool({{coin, 1}});
  SceneObject* fresh = Pool::GetObject("Level");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsLive());
  EXPECT_EQ(fresh->SceneIndex(), 1);
}

TEST_F(PoolTest, MissingTemplateIsReportedAndSkipped) {
  // The empty item comes first, so finding the copy behind it shows that the fill goes on after
  // the skip.
  Pool::CreateObjectPool({{nullptr, 2}, {Template("Coin", "Missing"), 1}});
  EXPECT_TRUE(engine::Debug::Contains("CreateObjectPool: a pool item has no template object; it is skipped."));
  EXPECT_NE(Pool::GetObject("Missing"), nullptr);
}

TEST_F(PoolTest, SampleActivatesOnePooledCubePerFrameUntilNoneIsLeft) {
  SceneObject& cube = world.CreateTemplate("Cube");
  cube.SetTag("Cube");
  // The batch holds back the component's hooks until its item list is set.
  world.BeginActivationBatch();
  auto& sample = world.CreateObject("Sample").AddComponent<ObjectPool::SampleGameManager>();
  sample.itemsToBePooled = {{cube, 3}};
  world.EndActivationBatch();

  std::vector<int> activeAfterFrame;
  for (int frame = 0; frame < 5; ++frame) {
    world.Step(0.01f);
    activeAfterFrame.push_back(static_cast<int>(world.FindAllWithTag("Cube").size()));
  }
  // Three cubes meet five frames: the last two frames find none free and must leave the count at
  // 3.
  EXPECT_EQ(activeAfterFrame, (std::vector<int>{1, 2, 3, 3, 3}));
}

}  // namespace
