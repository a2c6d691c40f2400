/*
 * Checks that StackCreator builds, removes and previews piles, and that CreateStacksFromCode
 * builds its row. The fixture extends PileFixture with a creator at (2, 5, 0) that uses one crate
 * template and searches layer 8 for ground. Tests call CreateStack and follow _history, which
 * lists what the latest call made, to the objects in the world. The indicator tests draw into a
 * recorder and read colours and line ends in drawing order.
 */
#include "editor/CreateStacksFromCode.h"
#include "editor/StackCreator.h"

#include "PileFixture.h"
#include "engine/editor/GizmoRecorder.h"
#include "engine/editor/Gizmos.h"
#include "engine/scene/Transform.h"

#include <string>

using namespace engine;

namespace {

constexpr float kTolerance = 1e-4f;
const char* const kNoGround = "Cannot place stack using current settings. No ground found.";

class StackCreatorTest : public PileFixture {
 protected:
  void SetUp() override {
    // Has to run first: it creates the crate used below, clears the log whose messages are
    // counted, and seeds the random numbers.
    PileFixture::SetUp();
    SceneObject& object = world.CreateObject("Creator");
    object.GetTransform().SetPosition({2, 5, 0});
    creator = &object.AddComponent<StackCreator>();
    // The mask has one bit per layer, so layer 8 is 1 << 8, or 256.
    creator->groundMask = 1 << kGroundLayer;
    creator->stackTemplates = Only(crate);
    // No variation keeps the crates at unit size, so heights can be predicted.
    creator->scaleVariation = 0;
  }

  StackCreator* creator = nullptr;
};

TEST_F(StackCreatorTest, AGroundedPileStandsOnTheGroundBelowWithASizeInRange) {
  AddGround(1.0f);
  creator->GetTransform().SetEulerAngles({0, 45, 0});
  creator->minStackSize = 2;
  creator->maxStackSize = 4;
  // The pile size varies from call to call, so several builds are needed to test both bounds; the
  // fixed seed makes the run repeatable.
  for (int i = 0; i < 20; ++i) {
    creator->CreateStack();
    // The list is replaced by each build rather than extended, and a pile with a named parent is
    // listed as that parent alone.
    ASSERT_EQ(creator->_history.size(), 1u);
    const Transform& parent = creator->_history[0]->GetTransform();
    EXPECT_NEAR(Vec3::Distance(parent.Position(), {2, 1, 0}), 0.0f, kTolerance);
    EXPECT_NEAR(parent.EulerAngles().y, 45.0f, kTolerance);
    EXPECT_GE(parent.ChildCount(), 2);
    EXPECT_LE(parent.ChildCount(), 4);
  }
}

TEST_F(StackCreatorTest, WithoutGroundAGroundedCreatorBuildsNothingAndAFreeOneBuildsInPlace) {
  const std::size_t before = world.ObjectCount();
  creator->CreateStack();
  EXPECT_EQ(Debug::Count(kNoGround), 1);
  EXPECT_EQ(world.ObjectCount(), before);
  EXPECT_TRUE(creator->_history.empty());

  AddGround(1.0f);
  creator->keepGrounded = false;
  // Without a parent name the crates themselves are listed, so entry 0 is a crate and not a parent
  // at the pile's base.
  creator->newParentName.clear();
  creator->CreateStack();
  ASSERT_GE(creator->_history.size(), 5u);
  // A unit crate resting on the creator's height of 5 has its centre at 5.5; on the ground it
  // would be at 1.5.
  EXPECT_NEAR(creator->_history[0]->GetTransform().Position().y, 5.5f, kTolerance) << "at the creator, not the ground";
}

TEST_F(StackCreatorTest, DeleteLastStackDestroysTheLastPileOnceAndKeepsItsList) {
  AddGround(0.0f);
  creator->newParentName.clear();
  creator->CreateStack();
  creator->CreateStack();
  const std::size_t withTwo = world.ObjectCount();
  // Counts the crates of the second pile only, since the second build replaced the list.
  const std::size_t listed = creator->_history.size();
  creator->DeleteLastStack();
  // Every crate counts three times in ObjectCount, so a pile of five lowers it by 15.
  EXPECT_EQ(world.ObjectCount(), withTwo - 3 * listed) << "each crate, its transform and its renderer";
  EXPECT_EQ(creator->_history.size(), listed);
  for (const Ref<SceneObject>& object : creator->_history) EXPECT_EQ(object.Get(), nullptr);

  // The list still has its entries, but they all read null by now, so a second call finds nothing
  // to destroy.
  creator->DeleteLastStack();
  EXPECT_EQ(world.ObjectCount(), withTwo - 3 * listed) << "the first pile stays";
}

TEST_F(StackCreatorTest, ValidationLowersTheMinimumToTheMaximum) {
  // In the first case the minimum of 8 drops to 3 while the maximum stays; valid and equal pairs
  // are left alone.
  struct Case {
    int min, max, validMin, validMax;
  } cases[] = {{8, 3, 3, 3}, {2, 7, 2, 7}, {5, 5, 5, 5}};
  for (const Case& c : cases) {
    creator->minStackSize = c.min;
    creator->maxStackSize = c.max;
    creator->OnValidate();
    EXPECT_EQ(creator->minStackSize, c.validMin);
    EXPECT_EQ(creator->maxStackSize, c.validMax);
  }
}

class StackIndicatorTest : public StackCreatorTest {
 protected:
  // The colour of each indicator in drawing order (one outline pair each) and the lines between them.
  std::vector<Color> Drawn() {
    recorder.Clear();
    creator->OnDrawGizmos(gizmos);
    std::vector<Color> colors;
    for (const GizmoLine& line : recorder.Lines()) {
      // Consecutive lines of one colour collapse into a single entry, so the result shows the
      // order of colours and not the number of lines.
      if (colors.empty() || !(colors.back() == line.color)) colors.push_back(line.color);
    }
    return colors;
  }

  GizmoRecorder recorder;
  Gizmos gizmos{recorder, nullptr};
};

TEST_F(StackIndicatorTest, ColoursTellWhetherAndWhereThePileWillStand) {
  const Color faintGray{0.25f, 0.25f, 0.25f, 0.5f};
  const Color gray{0.5f, 0.5f, 0.5f, 1.0f};
  EXPECT_EQ(Drawn(), std::vector<Color>{Color::Red()}) << "grounded, no ground";
  EXPECT_EQ(recorder.Lines().size(), 12u) << "a square and a cross, two outlines each";

  AddGround(1.0f);
  EXPECT_EQ(Drawn(), (std::vector<Color>{faintGray, Color::Green(), Color::Blue()}));
  // Two indicators of 12 lines each, plus one blue line from the creator down to the ground.
  ASSERT_EQ(recorder.Lines().size(), 25u);
  const GizmoLine& drop = recorder.Lines().back();
  EXPECT_EQ(drop.from, Vector3(2, 5, 0));
  EXPECT_NEAR(drop.to.y, 1.0f, kTolerance);
  // Index 12 is the first line of the second indicator.
  EXPECT_NEAR(recorder.Lines()[12].from.y, 1.0f, kTolerance) << "the green one lies on the ground";

  creator->keepGrounded = false;
  EXPECT_EQ(Drawn(), (std::vector<Color>{Color::Green(), gray}));
  EXPECT_NEAR(recorder.Lines()[0].from.y, 5.0f, kTolerance) << "the green one is at the creator";
}

TEST_F(StackIndicatorTest, TheFootprintIsTheFirstTemplatesSizeLyingFlatAndTurnedByTheYaw) {
  crate->GetTransform().SetLocalScale({2, 1, 4});
  creator->GetTransform().SetEulerAngles({0, 90, 0});
  Drawn();
  // The square's first edge runs along the top: from (-w/2, d/2) to (w/2, d/2) before the turn.
  const Quaternion yaw = Quat::AngleAxis(90, Vec3::Up);
  // The crate's scale gives a footprint 2 wide and 4 deep, so the corner is at (-1, 0, 2) before
  // the turn. The yaw of 90 degrees takes it to (2, 0, 1), which is (4, 5, 1) in the world.
  const Vector3 from = Vector3(2, 5, 0) + yaw * Vector3(-1, 0, 2);
  const Vector3 to = Vector3(2, 5, 0) + yaw * Vector3(1, 0, 2);
  EXPECT_NEAR(Vec3::Distance(recorder.Lines()[0].from, from), 0.0f, kTolerance);
  EXPECT_NEAR(Vec3::Distance(recorder.Lines()[0].to, to), 0.0f, kTolerance);

  creator->stackTemplates = Only(bare);
  Drawn();
  EXPECT_NEAR(Vec3::Distance(recorder.Lines()[0].from, recorder.Lines()[0].to), 1.0f, kTolerance)
      << "a template without renderers gives the unit footprint";
}

TEST_F(PileFixture, CreateStacksFromCodeBuildsFivePilesInARowWhenItStarts) {
  // The templates are assigned after the component is added, so activation waits until they are
  // set; the step below then lets it build.
  world.BeginActivationBatch();
  world.CreateObject("Builder").AddComponent<CreateStacksFromCode>().templates = Only(crate);
  world.EndActivationBatch();
  world.Step(0.02f);
  const float scales[] = {2.0f, 1.75f, 1.5f, 1.25f, 1.0f};
  for (int i = 0; i < 5; ++i) {
    const SceneObject* pile = world.Find("Stack" + std::to_string(i));
    ASSERT_NE(pile, nullptr) << i;
    // The five piles stand at x = -7, -3.5, 0, 3.5 and 7.
    EXPECT_NEAR(pile->GetTransform().Position().x, 3.5f * static_cast<float>(i) - 7.0f, kTolerance);
    ASSERT_EQ(pile->GetTransform().ChildCount(), 5);
    for (int k = 0; k < 5; ++k) {
      const Transform& object = *pile->GetTransform().GetChild(k);
      EXPECT_NEAR(object.LocalScale().x, scales[k], kTolerance);
      // Each child is turned 10 degrees further than the one before it, from 0 up to 40.
      EXPECT_NEAR(object.LocalEulerAngles().y, 10.0f * static_cast<float>(k), kTolerance);
    }
  }
}

}  // namespace
