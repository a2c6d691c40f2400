/*
 * Checks how touched pickups are distributed over the anchors a player carries, and how high each
 * one lands. StackPickups creates and touches pickups one after another and records the anchor
 * index each Stacker chose, while the anchors are asked for their counts and extent. Anchors are
 * children of the player and a stacked pickup becomes a child of its anchor, so later checks read
 * local positions. The remaining tests cover repeated contact, missing anchors and the countdown.
 */
#include "EffectorFixture.h"

#include "effectors/StackPoint.h"
#include "effectors/Stacker.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace effectorstest {
namespace {

using GameFramework::Effectors::StackPoint;
using GameFramework::Effectors::Stacker;
using engine::Vector3;

// Counts the contacts that begin on its object.
class EnterCounter final : public engine::Component {
 public:
  int enters = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
};

// A player carrying anchors on its back, and pickups of height 1 (unit boxes).
class StackTest : public EffectorFixture {
 protected:
  void SetUp() override {
    EffectorFixture::SetUp();
    player = &MakePlayer();
  }

  // Anchors are spaced along z by their index and stack upwards. The new anchor is appended to the
  // list that MakePickup hands to its stackers, so its place there is the index CurrentStack
  // reports.
  StackPoint& MakeAnchor(bool finite, int size = 10) {
    engine::SceneObject& object = world.CreateObject("Anchor", &player->GetTransform());
    object.GetTransform().SetLocalPosition({0.0f, 1.0f, static_cast<float>(anchors.size())});
    auto& point = object.AddComponent<StackPoint>();
    point.stackDirection = {0.0f, 1.0f, 0.0f};
    point.stackHasFiniteSize = finite;
    point.stackSize = size;
    anchors.emplace_back(point);
    return point;
  }

  // With inOrder false the stacker draws an anchor at random instead of filling them in sequence.
  // A scale of 1 after stacking keeps the unit box one unit high, which the expected heights rely
  // on.
  Stacker& MakePickup(bool inOrder = true, const Vector3& position = {0.0f, 0.0f, 20.0f}) {
    Stacker* stacker = nullptr;
    MakeZone(
        [&](engine::SceneObject& object, Effector&) {
          object.GetComponent<engine::BoxCollider>()->size = Vector3(1.0f);
          object.AddComponent<engine::MeshRenderer>();
          stacker = &object.AddComponent<Stacker>();
          stacker->stackPoints = anchors;
          stacker->scaleAfterStacking = Vector3(1.0f);
          stacker->nextStackUponCompletionOfPreviousOnly = inOrder;
        },
        position);
    return *stacker;
  }

  // Stacks `count` pickups; returns, for each, the index of the anchor it went to.
  std::vector<int> StackPickups(int count, bool inOrder = true) {
    std::vector<int> chosen;
    for (int i = 0; i < count; ++i) {
      // Each pickup is stacked before the next is created, so the next one finds the pile already
      // grown.
      Stacker& pickup = MakePickup(inOrder);
      Touch(*pickup.GetComponent<Effector>(), *player);
      chosen.push_back(pickup.CurrentStack());
      pickups.emplace_back(pickup);
    }
    return chosen;
  }

  // Valid as a height only after stacking, when the anchor is the pickup's parent and local y is
  // measured from it.
  float HeightOnAnchor(int pickup) const { return pickups[static_cast<std::size_t>(pickup)]->GetTransform().LocalPosition().y; }

  engine::SceneObject* player = nullptr;
  std::vector<engine::Ref<StackPoint>> anchors;
  std::vector<engine::Ref<Stacker>> pickups;
};

// The first anchor holds two, so pickups 0 and 1 land there at heights 1 and 2. Pickups 2 and 3 go
// to the second anchor, where the heights start again at 1.
TEST_F(StackTest, FillsAFiniteAnchorThenTheNext) {
  StackPoint& first = MakeAnchor(true, 2);
  StackPoint& second = MakeAnchor(false);
  EXPECT_EQ(StackPickups(4), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_TRUE(first.StackIsComplete());
  EXPECT_EQ(first.StackPileCount(), 2);
  EXPECT_EQ(second.StackPileCount(), 0) << "an infinite anchor counts nothing";
  const std::vector<float> heights{HeightOnAnchor(0), HeightOnAnchor(1), HeightOnAnchor(2), HeightOnAnchor(3)};
  EXPECT_EQ(heights, (std::vector<float>{1.0f, 2.0f, 1.0f, 2.0f}));
  EXPECT_EQ(&pickups[2]->GetTransform().Parent()->Owner(), &second.Owner());
}

TEST_F(StackTest, FullAnchorsOverflowToTheLastChosen) {
  MakeAnchor(true, 1);
  StackPoint& last = MakeAnchor(true, 1);
  EXPECT_EQ(StackPickups(3), (std::vector<int>{0, 1, 1}));
  // The third pickup finds both anchors full and goes to the last one used, so the count of 2
  // exceeds its size of 1.
  EXPECT_EQ(last.StackPileCount(), 2);
  EXPECT_FLOAT_EQ(HeightOnAnchor(2), 2.0f);
}

TEST_F(StackTest, RandomChoiceIgnoresCapacity) {
  // A fixed seed makes the twelve draws repeatable, so the test cannot fail by chance when one
  // anchor is never drawn.
  engine::Random::InitState(7);
  StackPoint& full = MakeAnchor(true, 1);
  full.SetStackIsComplete(true);
  MakeAnchor(false);
  const std::vector<int> chosen = StackPickups(12, false);
  EXPECT_GT(std::count(chosen.begin(), chosen.end(), 0), 0) << "the complete anchor is still drawn";
  EXPECT_GT(std::count(chosen.begin(), chosen.end(), 1), 0);
}

TEST_F(StackTest, PileExtentComesFromRenderersOfChildrenAsTheyAreNow) {
  StackPoint& anchor = MakeAnchor(false);
  world.CreateObject("Strap", &anchor.GetTransform());  // no renderer: adds nothing
  EXPECT_EQ(anchor.GetStackBounds(), Vector3(0.0f));
  StackPickups(1);
  EXPECT_FLOAT_EQ(HeightOnAnchor(0), 1.0f);
  pickups[0]->GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});  // read on demand, not cached
  // Only the part along the stack direction (0, 1, 0) is reported, so the pickup's width and depth
  // come out as 0.
  EXPECT_EQ(anchor.GetStackBounds(), Vector3(0.0f, 3.0f, 0.0f));
}

TEST_F(StackTest, PickupTouchedTwiceIsStackedOnce) {
  StackPoint& anchor = MakeAnchor(true, 5);
  Stacker& pickup = MakePickup();
  Touch(*pickup.GetComponent<Effector>(), *player);
  const Vector3 placed = pickup.GetTransform().LocalPosition();
  Touch(*pickup.GetComponent<Effector>(), *player);
  EXPECT_EQ(anchor.StackPileCount(), 1);
  EXPECT_EQ(pickup.GetTransform().LocalPosition(), placed);
}

TEST_F(StackTest, ReparentedPickupMakesNoNewContact) {
  MakeAnchor(false);
  Stacker& pickup = MakePickup(true, {0.0f, 0.0f, 3.0f});
  auto& counter = pickup.Owner().AddComponent<EnterCounter>();
  // Walks 20 steps of 0.5, which carries the player from 0 to 10 and through the pickup at z = 3.
  // Once stacked, the pickup travels along, and the remaining frames would reveal a second
  // contact.
  player->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  for (int frame = 0; frame < 20; ++frame) {
    player->GetTransform().Translate({0.0f, 0.0f, 0.5f}, false);
    Step();
  }
  EXPECT_TRUE(pickup.IsStacked());
  EXPECT_EQ(counter.enters, 1);
  EXPECT_EQ(anchors[0]->GetTransform().ChildCount(), 1);
  EXPECT_EQ(pickup.GetTransform().Position(), anchors[0]->GetTransform().Position() + Vector3(0.0f, 1.0f, 0.0f));
}

TEST_F(StackTest, MissingAnchorsAreReported) {
  Stacker& unset = MakePickup();
  // A list that was never set and a list that is set but empty are separate cases with different
  // messages. The second pickup gets an empty list because this test makes no anchor.
  unset.stackPoints.reset();
  Touch(*unset.GetComponent<Effector>(), *player);
  EXPECT_EQ(engine::Debug::Count("No stack points have been defined"), 1);
  Stacker& empty = MakePickup();
  Touch(*empty.GetComponent<Effector>(), *player);
  EXPECT_EQ(engine::Debug::Count("Stacker needs to be used in conjunction with StackPoints."), 1);
  EXPECT_FALSE(unset.IsStacked());
  EXPECT_FALSE(empty.IsStacked());
}

TEST_F(StackTest, CountdownOnlyWarnsAfterItsWait) {
  MakeAnchor(false);
  Stacker& pickup = MakePickup();
  pickup.hasEffectCountdown = true;
  pickup.effectCountdown = 1.0f;
  Touch(*pickup.GetComponent<Effector>(), *player);
  const char* const warning =
      "Effect Countdown is currently unavailable for Stacking. Please write new functionality in the space provided.";
  // The readings at about 0.9 s and 1.1 s lie on either side of the 1 s wait, and the pickup stays
  // stacked after it.
  StepSeconds(0.9f);
  EXPECT_EQ(engine::Debug::Count(warning), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(engine::Debug::Count(warning), 1);
  EXPECT_TRUE(pickup.IsStacked());
}

}  // namespace
}  // namespace effectorstest
