/*
 * Checks the state that animators, materials and renderers keep for others to read, without
 * drawing or playing anything. Animator tests set parameters by name or through resolved slots and
 * compare the recorded history as a whole list, so every accepted call has to appear in order.
 * Several tests copy an object with Instantiate and check what the copy takes along and what it
 * starts afresh. The debug log is shared by all objects, so tests that count its entries clear it
 * first.
 */
#include "engine/presentation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// The tolerance takes up the rounding left by rotations and scales.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class PresentationTest : public ::testing::Test {
 protected:
  // An animator on an object of its own, keeping its history.
  Animator& Recorded(const char* name) {
    Animator& animator = world.CreateObject(name).AddComponent<Animator>();
    // Recording is off by default and does not reach back, so it has to be on before the first
    // change.
    animator.KeepHistory(true);
    return animator;
  }

  World world;
};

TEST_F(PresentationTest, AnimatorKeepsParametersAndRecordsEveryChangeInOrder) {
  Animator& animator = Recorded("Actor");
  animator.SetBool("Moving", true);
  animator.SetTrigger("DoAttack");
  animator.SetFloat("Blend", 0.25f);
  animator.SetSpeed(0.5f);
  // The same speed again is recorded again: the history lists calls, not differences. It also
  // shows that speeds replace each other, since multiplying would give 0.25.
  animator.SetSpeed(0.5f);
  auto controller = std::make_shared<AnimatorController>(AnimatorController{"Rifle", {{"Aim", 1.0f}}});
  animator.SetRuntimeController(controller);
  animator.SetBool("Moving", false);
  // The frames give the animator a chance to consume the trigger, which it must not do.
  world.Run(3, 0.02f);

  EXPECT_FALSE(animator.GetBool("Moving"));
  EXPECT_TRUE(animator.GetTrigger("DoAttack")) << "nothing consumes a trigger";
  EXPECT_FALSE(animator.GetBool("DoAttack")) << "a trigger is not a bool";
  EXPECT_EQ(animator.GetFloat("Blend"), 0.25f);
  EXPECT_EQ(animator.Speed(), 0.5f) << "speed is absolute";
  EXPECT_EQ(animator.RuntimeController(), controller);
  animator.ResetTrigger("DoAttack");
  EXPECT_FALSE(animator.GetTrigger("DoAttack"));

  // Each record holds kind, name and a number: 1 or 0 for bools and triggers, the value itself for
  // floats and speed. Speed has no name, and a controller is listed under its own name with 0.
  const std::vector<AnimatorRecord> expected = {
      {AnimatorChange::Bool, "Moving", 1},         {AnimatorChange::Trigger, "DoAttack", 1},
      {AnimatorChange::Float, "Blend", 0.25f},     {AnimatorChange::Speed, "", 0.5f},
      {AnimatorChange::Speed, "", 0.5f},           {AnimatorChange::Controller, "Rifle", 0},
      {AnimatorChange::Bool, "Moving", 0},         {AnimatorChange::ResetTrigger, "DoAttack", 0},
  };
  EXPECT_EQ(animator.History(), expected);

  Animator& quiet = world.CreateObject("Quiet").AddComponent<Animator>();
  quiet.SetBool("Moving", true);
  EXPECT_TRUE(quiet.History().empty()) << "an animator keeps no history unless asked";
  quiet.KeepHistory(true);
  quiet.SetBool("Moving", false);
  EXPECT_EQ(quiet.History(), (std::vector<AnimatorRecord>{{AnimatorChange::Bool, "Moving", 0}}));
}

// The values run from 0 to the limit plus 4. The five oldest, 0 to 4, drop out, so the front holds
// 5 and the back the last value written.
TEST_F(PresentationTest, AnimatorHistoryKeepsTheMostRecentChanges) {
  Animator& animator = Recorded("Actor");
  const std::size_t total = Animator::kHistoryLimit + 5;
  for (std::size_t i = 0; i < total; ++i) animator.SetFloat("Step", static_cast<float>(i));
  const auto history = animator.History();
  ASSERT_EQ(history.size(), Animator::kHistoryLimit);
  EXPECT_EQ(history.front().value, 5.0f);
  EXPECT_EQ(history.back().value, static_cast<float>(total - 1));
}

// The copy is never told to keep history, yet its changes are recorded: the setting is copied
// while the records are not. Afterwards the two no longer share parameters.
TEST_F(PresentationTest, ACopiedAnimatorKeepsItsParametersButStartsItsOwnHistory) {
  Animator original;
  original.KeepHistory(true);
  original.SetBool("Moving", true);
  original.SetFloat("Blend", 0.5f);
  Animator copy(original);
  EXPECT_TRUE(copy.History().empty());
  EXPECT_TRUE(copy.GetBool("Moving"));
  copy.SetBool("Moving", false);
  copy.SetFloat("Blend", 0.75f);
  const std::vector<AnimatorRecord> expected = {{AnimatorChange::Bool, "Moving", 0},
                                                {AnimatorChange::Float, "Blend", 0.75f}};
  EXPECT_EQ(copy.History(), expected);
  EXPECT_TRUE(original.GetBool("Moving"));
}

// One animator driven by name, one through slots resolved before: the values,
// the records and the logs must match, including a slot used for another kind.
TEST_F(PresentationTest, AnAnimatorSlotHasTheEffectOfItsName) {
  Animator& byName = Recorded("ByName");
  Animator& bySlot = Recorded("BySlot");
  const AnimatorSlot moving = bySlot.Resolve("Moving", AnimatorParameterKind::Bool);
  const AnimatorSlot attack = bySlot.Resolve("DoAttack", AnimatorParameterKind::Trigger);
  const AnimatorSlot blend = bySlot.Resolve("Blend", AnimatorParameterKind::Float);
  EXPECT_TRUE(bySlot.History().empty()) << "resolving changes nothing";
  EXPECT_FALSE(bySlot.GetBool(moving));

  Debug::Clear();
  byName.SetBool("Moving", true);
  byName.SetTrigger("DoAttack");
  byName.SetFloat("Blend", 0.25f);
  // A NaN is refused: the blend stays 0.25, one entry goes to the debug log and none to the
  // history. That is why six calls leave five records.
  byName.SetFloat("Blend", std::nanf(""));
  // The name now stands for a trigger and a bool, which are kept apart: the reset that follows
  // clears the trigger and leaves the bool true.
  byName.SetBool("DoAttack", true);
  byName.ResetTrigger("DoAttack");
  // Taken before the slot calls, so each side is known to have logged exactly one entry: index 0
  // by name, index 1 by slot.
  const std::size_t byNameLogs = Debug::Entries().size();
  bySlot.SetBool(moving, true);
  bySlot.SetTrigger(attack);
  bySlot.SetFloat(blend, 0.25f);
  bySlot.SetFloat(blend, std::nanf(""));
  bySlot.SetBool(attack, true);
  bySlot.ResetTrigger(attack);

  ASSERT_EQ(byNameLogs, 1u);
  ASSERT_EQ(Debug::Entries().size(), 2u);
  EXPECT_EQ(Debug::Entries()[1].level, Debug::Entries()[0].level);
  EXPECT_EQ(Debug::Entries()[1].text, Debug::Entries()[0].text);
  EXPECT_EQ(bySlot.History(), byName.History());
  EXPECT_EQ(bySlot.History().size(), 5u);
  EXPECT_TRUE(bySlot.GetBool(moving));
  EXPECT_TRUE(bySlot.GetBool("DoAttack")) << "a trigger's slot set as a bool sets the bool of its name";
  EXPECT_FALSE(bySlot.GetTrigger(attack));
  EXPECT_EQ(bySlot.GetFloat(blend), 0.25f);
}

// Places differ between animators and diverge between copies: a slot reaches
// its own parameter anywhere, and keeps it through what leaves parameters alone.
TEST_F(PresentationTest, AnAnimatorSlotNeverReachesAnotherParameter) {
  SceneObject& actor = world.CreateObject("Actor");
  Animator& original = actor.AddComponent<Animator>();
  original.KeepHistory(true);
  original.SetBool("Moving", true);
  // Copied while only "Moving" exists. The copy then gains "Sitting" and the original "Fighting",
  // so the second parameter differs between them.
  Animator& copy = *world.Instantiate(actor).GetComponent<Animator>();
  copy.SetBool("Sitting", true);
  const AnimatorSlot fighting = original.Resolve("Fighting", AnimatorParameterKind::Bool);
  Animator& other = Recorded("Other");
  // Sets the same two names in another order than the copy will have them.
  other.SetBool("Fighting", false);
  other.SetBool("Sitting", false);
  // An animator without an object or a world; slots must work on it too.
  Animator unadopted;
  unadopted.KeepHistory(true);
  const AnimatorSlot early = unadopted.Resolve("Sitting", AnimatorParameterKind::Bool);

  // The slot came from the original but is used on three others. Each must record one change under
  // the right name, and "Sitting" must stay true on the copy alone, which would show a write that
  // went to the wrong parameter.
  for (Animator* animator : {&copy, &other, &unadopted}) {
    animator->ClearHistory();
    animator->SetBool(fighting, true);
    EXPECT_EQ(animator->History(), (std::vector<AnimatorRecord>{{AnimatorChange::Bool, "Fighting", 1}}));
    EXPECT_TRUE(animator->GetBool("Fighting"));
    EXPECT_TRUE(animator->GetBool(fighting));
    EXPECT_EQ(animator->GetBool("Sitting"), animator == &copy);
  }
  EXPECT_FALSE(original.GetBool(fighting));
  // This slot was resolved on the animator without an object, yet it reads each animator's own
  // "Sitting".
  EXPECT_TRUE(copy.GetBool(early));
  EXPECT_FALSE(other.GetBool(early));

  original.ClearHistory();
  // Swapping the controller leaves the parameters and the slot as they were. It adds a record of
  // its own, so the slot's change is looked for at the back.
  original.SetRuntimeController(std::make_shared<AnimatorController>(AnimatorController{"Rifle", {}}));
  original.SetBool(fighting, true);
  EXPECT_TRUE(original.GetBool("Fighting"));
  EXPECT_TRUE(original.GetBool("Moving"));
  EXPECT_EQ(original.History().back(), (AnimatorRecord{AnimatorChange::Bool, "Fighting", 1}));
}

// Clips are kept per layer: layer 0 has the two that were set, layer 1 has none. A negative layer
// also counts as empty but leaves an entry in the debug log. The copy takes clips and parameters
// along, not the history.
TEST_F(PresentationTest, AnimatorClipInfoIsWhatLevelDataSets) {
  SceneObject& actor = world.CreateTemplate("Actor");
  Animator& animator = actor.AddComponent<Animator>();
  animator.KeepHistory(true);
  EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(0), 0);
  animator.SetCurrentClips(0, {{"Idle", 1.0f}, {"Wave", 0.5f}});
  animator.SetBool("Sitting", true);
  EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(0), 2);
  EXPECT_EQ(animator.GetCurrentAnimatorClipInfo(0)[1].name, "Wave");
  EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(1), 0);

  Debug::Clear();
  EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(-1), 0);
  EXPECT_EQ(Debug::Entries().size(), 1u);

  auto* copy = world.Instantiate(actor).GetComponent<Animator>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCurrentAnimatorClipInfoCount(0), 2);
  EXPECT_TRUE(copy->GetBool("Sitting"));
  EXPECT_TRUE(copy->History().empty()) << "a copy starts its own record";
}

TEST_F(PresentationTest, OwnMaterialInstanceLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>("Paint");
  SceneObject& first = world.CreateObject("First");
  MeshRenderer& a = first.AddComponent<MeshRenderer>();
  MeshRenderer& b = world.CreateObject("Second").AddComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  // The first GetMaterial gives the renderer an instance of its own, which SharedMaterial returns
  // from then on; the write therefore misses the material shared with the other renderer.
  a.GetMaterial()->color = Color::Red();
  EXPECT_EQ(shared->color, Color::White());
  EXPECT_EQ(b.GetMaterial()->color, Color::White());
  EXPECT_EQ(a.GetMaterial(), a.SharedMaterial()) << "the instance is made once and kept";
  EXPECT_EQ(a.GetMaterial()->color, Color::Red());
  EXPECT_NE(a.SharedMaterial(), shared);

  // A copy of an object whose renderer has its own instance makes its own again.
  auto* copy = world.Instantiate(first).GetComponent<MeshRenderer>();
  copy->GetMaterial()->color = Color::Blue();
  EXPECT_EQ(a.GetMaterial()->color, Color::Red());

  // Setting a shared material replaces the own instance, so the next GetMaterial has to copy once
  // more.
  a.SetSharedMaterial(shared);
  a.GetMaterial()->color = Color::Green();
  EXPECT_EQ(shared->color, Color::White()) << "a newly shared material is copied again on first use";

  MeshRenderer& bare = world.CreateObject("Bare").AddComponent<MeshRenderer>();
  ASSERT_NE(bare.GetMaterial(), nullptr) << "no material: a default one is made";
}

// Offsets go by property name: a later write replaces the earlier one for that name only, and a
// name never set reads as zero. A slot stays the same when asked for again.
TEST_F(PresentationTest, TextureOffsetsAreKeptPerProperty) {
  Material material;
  material.SetTextureOffset("_MainTex", {0.25f, 0});
  material.SetTextureOffset("_BumpMap", {0, 0.5f});
  material.SetTextureOffset("_MainTex", {0.5f, 0});
  EXPECT_EQ(material.MainTextureOffset(), Vector2(0.5f, 0));
  EXPECT_EQ(material.GetTextureOffset("_BumpMap"), Vector2(0, 0.5f));
  EXPECT_EQ(material.GetTextureOffset("_Detail"), Vector2(0, 0));

  const int slot = material.TexturePropertySlot("_BumpMap");
  EXPECT_EQ(material.TexturePropertySlot("_BumpMap"), slot);
  material.SetTextureOffsetAt(slot, {0.75f, 0});
  EXPECT_EQ(material.GetTextureOffset("_BumpMap"), Vector2(0.75f, 0));
  material.SetTextureOffsetAt(slot + 5, {1, 1});
  EXPECT_EQ(material.MainTextureOffset(), Vector2(0.5f, 0)) << "an unknown slot changes nothing";
  EXPECT_EQ(material.GetTextureOffset("_BumpMap"), Vector2(0.75f, 0));
}

TEST_F(PresentationTest, WorldBoundsFollowTheTransformChain) {
  SceneObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetLocalScale({2, 1, 1});
  SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({1, 2, 3});
  auto& renderer = child.AddComponent<MeshRenderer>(MeshShape::Capsule);
  // The parent's scale doubles x, so the child at (1, 2, 3) is centred at (2, 2, 3), and the
  // capsule's x extent of 0.5 becomes 1.
  ExpectNear(renderer.WorldBounds().center, {2, 2, 3});
  ExpectNear(renderer.WorldBounds().extents, {1, 1, 0.5f});

  child.GetTransform().SetLocalEulerAngles({0, 90, 0});  // the child's x now lies along the world z
  child.GetTransform().SetLocalScale({3, 1, 1});
  // The scaled x, 0.5 times 3, now lies along world z and gives 1.5. The child's z of 0.5 lies
  // along world x, where the parent doubles it to 1.
  ExpectNear(renderer.WorldBounds().extents, {1, 1, 1.5f});

  // A plane has no thickness, and the bounds follow a shape changed after they were first read.
  renderer.shape = MeshShape::Plane;
  EXPECT_NEAR(renderer.WorldBounds().extents.y, 0.0f, 1e-4f);
}

TEST_F(PresentationTest, LineBoundsInWorldOrLocalSpace) {
  SceneObject& object = world.CreateObject("Line");
  object.GetTransform().SetPosition({10, 0, 0});
  LineRenderer& line = object.AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {2, 4, 0}});
  // World space is the default: the points (0, 0, 0) and (2, 4, 0) have their middle at (1, 2, 0)
  // whatever the object's position. In local space the object's x of 10 is added, giving 11.
  ExpectNear(line.WorldBounds().center, {1, 2, 0});
  line.useWorldSpace = false;
  ExpectNear(line.WorldBounds().center, {11, 2, 0});

  Debug::Clear();
  // With two points the last index is 1. Writing to index 2 is logged and does not lengthen the
  // line.
  line.SetPosition(2, {1, 1, 1});
  EXPECT_EQ(Debug::Entries().size(), 1u);
  EXPECT_EQ(line.PositionCount(), 2);
}

}  // namespace
