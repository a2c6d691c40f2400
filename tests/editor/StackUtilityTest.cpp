/*
 * Checks how piles are assembled from templates, and the bounds and ground searches of the same
 * utility. Each pile test fills a PileDef, changes only the settings it is about and passes it
 * through Build to CreateStack. The result holds just the parent when one is named, and otherwise
 * the objects themselves. Expected heights rest on the crate being one unit high and centred on
 * its origin. Variation is off by default, so results are exact without a seed except in the test
 * that switches it on.
 */
#include "editor/StackUtility.h"

#include "PileFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Leaves room for float rounding in summed heights and in angles read back from rotations.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(Vec3::Distance(actual, expected), 0.0f, kTolerance) << ToString(actual) << " vs " << ToString(expected);
}

float YawOf(const Transform& transform) { return transform.LocalEulerAngles().y; }

// Every setting that is not given is off: no variation, no offsets, no collider.
struct PileDef {
  // An empty name asks for no parent: the objects then become roots and are returned one by one.
  std::string parent = "Pile";
  Vector3 position{0.0f};
  float rotation = 0.0f;
  int size = 3;
  float startScale = 1.0f;
  float endScale = 1.0f;
  float scaleVariation = 0.0f;
  float positionOffset = 0.0f;
  float startVariance = 0.0f;
  float objectVariance = 0.0f;
  float objectOffset = 0.0f;
  float yOffset = 0.0f;
  bool capsule = false;
};

class StackUtilityTest : public PileFixture {
 protected:
  // Arguments go by position and many of them are floats, so two swapped ones would still compile.
  // Keep this order in step with CreateStack.
  std::vector<Ref<SceneObject>> Build(const PileDef& d, const std::vector<Ref<SceneObject>>& templates) {
    return StackUtility::CreateStack(d.parent, d.position, d.rotation, d.size, templates, d.startScale, d.endScale,
                                     d.scaleVariation, d.positionOffset, d.startVariance, d.objectVariance,
                                     d.objectOffset, d.yOffset, d.capsule);
  }
};

TEST_F(StackUtilityTest, EachObjectRestsOnTheOneBelowUnderAParentTurnedByTheStackRotation) {
  PileDef pile;
  pile.position = {1, 0, 2};
  pile.rotation = 30;
  pile.startScale = 2;
  pile.endScale = 1;
  pile.objectOffset = 10;
  pile.yOffset = 0.1f;
  const auto result = Build(pile, Only(crate));
  ASSERT_EQ(result.size(), 1u);
  const SceneObject* parent = result[0].Get();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->Name(), "Pile");
  ExpectNear(parent->GetTransform().Position(), {1, 0, 2});
  EXPECT_NEAR(parent->GetTransform().EulerAngles().y, 30, kTolerance);
  ASSERT_EQ(parent->GetTransform().ChildCount(), 3);

  // Scales 2, 1.5, 1; each bottom on the last top plus scale x 0.1.
  const float scales[] = {2.0f, 1.5f, 1.0f};
  // The gap takes the scale of the object below. The first crate fills 0 to 2, so the second
  // starts at 2 + 2 x 0.1 = 2.2 with its centre 0.75 higher; the third starts at 2.2 + 1.5 + 0.15
  // = 3.85 with its centre 0.5 higher.
  const float heights[] = {1.0f, 2.2f + 0.75f, 2.2f + 1.65f + 0.5f};
  for (int i = 0; i < 3; ++i) {
    const Transform& object = *parent->GetTransform().GetChild(i);
    ExpectNear(object.LocalScale(), Vector3(scales[i]));
    ExpectNear(object.LocalPosition(), {0, heights[i], 0});
    // Local yaws are 0, 10 and 20. The 30 degrees of the pile belong to the parent and do not show
    // here.
    EXPECT_NEAR(YawOf(object), 10.0f * static_cast<float>(i), kTolerance) << "turns add up from the parent's";
  }
}

TEST_F(StackUtilityTest, TheLowestPointOfAnOffsetMeshRestsOnThePile) {
  PileDef pile;
  pile.size = 2;
  const auto result = Build(pile, Only(lifted));
  const Transform& parent = result[0]->GetTransform();
  // The mesh sits one unit above its object: the objects go one unit lower.
  ExpectNear(parent.GetChild(0)->LocalPosition(), {0, -0.5f, 0});
  // The mesh spans 0.5 to 1.5 above its object, so the first object drops to -0.5 to bring the
  // mesh down to 0. The second lies one mesh height further up.
  ExpectNear(parent.GetChild(1)->LocalPosition(), {0, 0.5f, 0});
}

TEST_F(StackUtilityTest, SizeZeroMakesOnlyTheParentWithAnEmptyCapsule) {
  PileDef pile;
  pile.size = 0;
  pile.capsule = true;
  const std::size_t before = world.ObjectCount();
  const auto result = Build(pile, Only(crate));
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0]->GetTransform().ChildCount(), 0);
  const auto* capsule = result[0]->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->height, 0.0f);
  EXPECT_EQ(capsule->radius, 0.0f);

  pile.parent.clear();
  EXPECT_TRUE(Build(pile, Only(crate)).empty()) << "no parent, no objects";
  // The count includes components, so the first build adds three. The second build, without a
  // parent, must add none.
  EXPECT_EQ(world.ObjectCount(), before + 3) << "the parent, its transform and its capsule";
}

TEST_F(StackUtilityTest, SizeOneTakesTheStartScale) {
  PileDef pile;
  pile.size = 1;
  pile.startScale = 2;
  // A single object has no way to go from start to end scale, so 0.5 must not show, nor may a
  // blend over size - 1 = 0 steps spoil the result.
  pile.endScale = 0.5f;
  const auto result = Build(pile, Only(crate));
  ExpectNear(result[0]->GetTransform().GetChild(0)->LocalScale(), Vector3(2));
}

TEST_F(StackUtilityTest, TheCapsuleWrapsThePileOrIsRefusedWithoutAParent) {
  PileDef pile;
  pile.startScale = 1;
  pile.endScale = 2;
  pile.capsule = true;
  const auto withParent = Build(pile, Only(crate));
  const auto* capsule = withParent[0]->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_NEAR(capsule->height, 1.0f + 1.5f + 2.0f, kTolerance);
  EXPECT_NEAR(capsule->radius, 1.0f, kTolerance) << "the widest half-size";
  // Scales 1, 1.5 and 2 stack up to 4.5, so the centre lies at 2.25. The radius is half the widest
  // crate, 2 / 2 = 1.
  ExpectNear(capsule->center, {0, 2.25f, 0});

  pile.parent.clear();
  pile.position = {5, 1, 0};
  const auto loose = Build(pile, Only(crate));
  ASSERT_EQ(loose.size(), 3u) << "every object is listed";
  for (const Ref<SceneObject>& object : loose) {
    EXPECT_EQ(object->GetTransform().Parent(), nullptr);
    EXPECT_EQ(object->GetComponent<CapsuleCollider>(), nullptr);
  }
  // With no parent to carry it, the pile's position goes into the objects: base 1 plus half a
  // crate gives 1.5.
  ExpectNear(loose[0]->GetTransform().Position(), {5, 1.5f, 0});
  // The refusal is logged once for the pile, not once for each object, and does not stop the
  // objects from being built.
  EXPECT_EQ(Debug::Count("Cannot add a compound collider, since there is no intermediate node."), 1);
}

TEST_F(StackUtilityTest, AnObjectWithoutRenderersIsWarnedAboutAndDestroyed) {
  PileDef pile;
  pile.size = 4;
  const std::size_t before = world.ObjectCount();
  const auto result = Build(pile, Only(bare));
  EXPECT_EQ(Debug::Count("Created object has no meshrenderers, check your templates!"), 4);
  EXPECT_EQ(result[0]->GetTransform().ChildCount(), 0);
  // No frame runs between the build and these checks, so the objects must be gone by the time
  // CreateStack returns.
  EXPECT_EQ(world.ObjectCount(), before + 2) << "only the parent and its transform remain";
  EXPECT_EQ(world.Find("Bare"), nullptr) << "nothing is left at the origin";
}

TEST_F(StackUtilityTest, MissingTemplatesAreLoggedAndLeaveThePileWithoutThem) {
  PileDef pile;
  const auto none = Build(pile, {});
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0]->GetTransform().ChildCount(), 0);
  EXPECT_TRUE(Debug::Contains("Cannot create a stack without templates."));

  const auto gone = Build(pile, {Ref<SceneObject>()});
  EXPECT_EQ(gone[0]->GetTransform().ChildCount(), 0);
  // An empty Ref in the list is noticed anew for each object, so the default size of 3 gives three
  // messages. The parent is still made, as with an empty list.
  EXPECT_EQ(Debug::Count("A stack template is missing, check your templates!"), 3);
}

TEST_F(StackUtilityTest, RandomSettingsStayInTheirRangesAndTheSameSeedGivesTheSamePile) {
  PileDef pile;
  pile.size = 8;
  pile.scaleVariation = 0.5f;
  pile.positionOffset = 0.5f;
  pile.objectVariance = 45;
  pile.startVariance = 180;
  // Without a parent, Build returns the objects themselves, which the snapshot loop relies on.
  pile.parent.clear();
  // Each call builds one more pile and draws from the shared random source, so two calls agree
  // only when the seed is set again right before the second. The third call is not reseeded and
  // has to differ.
  auto snapshot = [&] {
    std::vector<Vector3> placed;
    for (const Ref<SceneObject>& object : Build(pile, {*crate, *lifted})) {
      const Transform& transform = object->GetTransform();
      placed.push_back(transform.LocalPosition());
      placed.push_back(transform.LocalScale());
      placed.push_back(transform.LocalEulerAngles());
    }
    return placed;
  };
  Random::InitState(99);
  const auto first = snapshot();
  Random::InitState(99);
  EXPECT_EQ(snapshot(), first);
  EXPECT_NE(snapshot(), first) << "the source moved on";

  ASSERT_EQ(first.size(), 24u);
  // Each object left three vectors: position, scale, angles, so 8 objects give 24. The offset is
  // bounded as a distance in the ground plane, not per axis, and scale 1 with variation 0.5 must
  // lie between 0.5 and 1.5.
  for (std::size_t i = 0; i < first.size(); i += 3) {
    const Vector3 position = first[i];
    EXPECT_LE(std::hypot(position.x, position.z), 0.5f + kTolerance);
    EXPECT_GE(first[i + 1].x, 0.5f - kTolerance);
    EXPECT_LE(first[i + 1].x, 1.5f + kTolerance);
  }
}

TEST_F(StackUtilityTest, BoundsCoverTheEnabledRenderersOfActiveObjects) {
  EXPECT_FALSE(StackUtility::FindBounds(nullptr));
  EXPECT_FALSE(StackUtility::FindBounds(bare));

  SceneObject& group = world.CreateObject("Group");
  group.GetTransform().SetPosition({10, 0, 0});
  EXPECT_FALSE(StackUtility::FindBounds(&group));
  world.CreateObject("Left", &group.GetTransform()).AddComponent<MeshRenderer>();
  SceneObject& right = world.CreateObject("Right", &group.GetTransform());
  right.GetTransform().SetLocalPosition({3, 0, 0});
  right.AddComponent<MeshRenderer>();
  // This object and the one below sit 9 units above and below the others, so counting either by
  // mistake would visibly stretch the bounds in y.
  SceneObject& hidden = world.CreateObject("Hidden", &group.GetTransform());
  hidden.GetTransform().SetLocalPosition({0, 9, 0});
  hidden.AddComponent<MeshRenderer>();
  hidden.SetActive(false);
  SceneObject& off = world.CreateObject("Off", &group.GetTransform());
  off.GetTransform().SetLocalPosition({0, -9, 0});
  off.AddComponent<MeshRenderer>().SetEnabled(false);

  const auto bounds = StackUtility::FindBounds(&group);
  ASSERT_TRUE(bounds);
  // Bounds are in world space: the unit meshes at x = 10 and x = 10 + 3 reach from 9.5 to 13.5.
  ExpectNear(bounds->Min(), {9.5f, -0.5f, -0.5f});
  ExpectNear(bounds->Max(), {13.5f, 0.5f, 0.5f});
  ASSERT_TRUE(StackUtility::FindBounds(lifted)) << "a template's renderers count";
  ExpectNear(StackUtility::FindBounds(lifted)->center, {0, 1, 0});
}

TEST_F(StackUtilityTest, GroundIsFoundStraightDownOnTheMaskedLayersOnly) {
  AddGround(-5000.0f);
  SceneObject& shelf = AddGround(2.0f, 0);
  Vector3 position{0, 10, 0};
  ASSERT_TRUE(StackUtility::FindStackPositionBelow(position, 1 << kGroundLayer));
  // Floats near 5000 are about 0.0005 apart, so kTolerance would be too strict here.
  EXPECT_NEAR(position.y, -5000.0f, 0.01f) << "however far down";

  position = {0, 10, 0};
  // With both layers in the mask the nearer surface wins: the shelf at 2, which the first search
  // passed through.
  ASSERT_TRUE(StackUtility::FindStackPositionBelow(position, kAllLayers));
  ExpectNear(position, {0, 2, 0});

  world.DestroyImmediate(shelf);
  // The search only goes down, so from below the ground it finds nothing and must leave the
  // position as it was.
  position = {0, -6000, 0};
  EXPECT_FALSE(StackUtility::FindStackPositionBelow(position, kAllLayers));
  ExpectNear(position, {0, -6000, 0});
}

}  // namespace
