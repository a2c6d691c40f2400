/*
 * Sends keys with hand-made rays to the editor handler over a flat ground and checks which piles
 * remain in the world. SetUp gives the one creator a crate template and a fixed size, and a test
 * may change its settings before sending a key. Pile() reads the front of the creator's history,
 * which changes with each placement, so a test that still needs the earlier pile has to keep hold
 * of it itself.
 */
#include "editor/StackCreator.h"
#include "editor/StackCreatorTool.h"

#include "PileFixture.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class StackCreatorToolTest : public PileFixture {
 protected:
  void SetUp() override {
    PileFixture::SetUp();
    AddGround(0.0f);
    creator = &world.CreateObject("Creator").AddComponent<StackCreator>();
    creator->groundMask = 1 << kGroundLayer;
    creator->stackTemplates = Only(crate);
    // Equal bounds leave one possible size, which is why a pile must have exactly 2 children.
    creator->minStackSize = creator->maxStackSize = 2;
  }

  // A ray from high above straight down onto (x, z).
  static Ray From(float x, float z) { return {{x, 50, z - 50}, Vec3::Normalized({0, -1, 1})}; }
  // Where the ray of From(x, z) meets height 0: for (3, 4) it starts at (3, 50, -46), and 50 down
  // and 50 forward lead to (3, 0, 4).
  static Vector3 Aim(float x, float z) { return {x, 0, z}; }

  SceneObject* Pile() const { return creator->_history.empty() ? nullptr : creator->_history[0].Get(); }

  StackCreator* creator = nullptr;
};

TEST_F(StackCreatorToolTest, ThePlacementKeyBuildsAPileOnTheGroundUnderThePointer) {
  EXPECT_TRUE(StackCreatorTool::HandleKey(KeyCode::S, From(3, 4)));
  SceneObject* first = Pile();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(Vec3::Distance(first->GetTransform().Position(), Aim(3, 4)), 0.0f, 0.02f);
  EXPECT_EQ(first->GetTransform().ChildCount(), 2);

  EXPECT_TRUE(StackCreatorTool::HandleKey(KeyCode::S, From(-2, 1)));
  EXPECT_NE(Pile(), first);
  EXPECT_NE(Ref<SceneObject>(first).Get(), nullptr) << "placing keeps the earlier pile";
}

TEST_F(StackCreatorToolTest, TheReplacementKeyDeletesTheLastPileFirst) {
  StackCreatorTool::HandleKey(KeyCode::S, From(3, 4));
  // The next key destroys this pile. A Ref then reads as null, where a raw pointer would dangle.
  const Ref<SceneObject> first = Pile();
  EXPECT_TRUE(StackCreatorTool::HandleKey(KeyCode::R, From(-2, 1)));
  EXPECT_EQ(first.Get(), nullptr);
  ASSERT_NE(Pile(), nullptr);
  EXPECT_NEAR(Vec3::Distance(Pile()->GetTransform().Position(), Aim(-2, 1)), 0.0f, 0.02f);
}

TEST_F(StackCreatorToolTest, OtherKeysAndPointersOffTheGroundBuildNothing) {
  creator->placementKey = KeyCode::P;
  const std::size_t before = world.ObjectCount();
  EXPECT_FALSE(StackCreatorTool::HandleKey(KeyCode::S, From(0, 0)));
  // The ray points up and misses the ground, yet the key counts as handled and returns true; only
  // a foreign key returns false.
  EXPECT_TRUE(StackCreatorTool::HandleKey(KeyCode::P, {{0, 50, 0}, Vec3::Up}));
  EXPECT_TRUE(Debug::Contains("No ground under the pointer to place a stack on."));
  EXPECT_EQ(world.ObjectCount(), before);
}

}  // namespace
