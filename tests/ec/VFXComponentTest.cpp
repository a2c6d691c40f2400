/*
 * Checks that VFXComponent registers, shows, plays, pauses, stops and moves effects, addressed by
 * name or by reference. The shared fixture builds a soldier in one activation batch and steps the
 * world once, by which time the component has filled its dictionary and hidden the effects it
 * registered. The tests then call the component and read the outcome from the particle systems and
 * scene objects, often without stepping in between, so that a particle count shows whether an
 * effect resumed or started over.
 */
#include "ec/Entity.h"
#include "ec/VFXComponent.h"
#include "engine/core/Debug.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

using namespace GameFramework::EC;
using engine::Debug;
using engine::ParticleSystem;
namespace Quat = engine::Quat;
using engine::SceneObject;
using engine::Vector3;
using engine::World;

namespace {

constexpr float kFrame = 0.1f;

// Compares each axis on its own within 1e-4, because world positions are computed through parent
// transforms and carry rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A soldier whose effects are a muzzle flash (with sparks below it), smoke,
// and a decal that has no particle system of its own.
class VFXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component is added before its effects exist and before its list is filled. The batch
    // holds activation back until all of that is in place; woken earlier, the component would find
    // nothing to register.
    world.BeginActivationBatch();
    soldier = &world.CreateObject("Soldier");
    soldier->AddComponent<Entity>();
    vfx = &soldier->AddComponent<VFXComponent>();
    muzzle = &Effect("Muzzle", *soldier);
    // Sparks hang below the muzzle and are not in the component's list, so calls on "Muzzle" reach
    // them only as a child system.
    sparks = &Effect("Sparks", muzzle->Owner());
    smoke = &Effect("Smoke", *soldier);
    decal = &world.CreateObject("Decal", &soldier->GetTransform());
    // The order matters: tests index this list, with 1 for the smoke and 2 for the decal.
    vfx->vFXDataOfThisEntity = {{muzzle->Owner(), ""}, {smoke->Owner(), ""}, {*decal, ""}};
    world.EndActivationBatch();
    // Registration and hiding are expected to be finished when a test body starts, hence this
    // step.
    world.Step(kFrame);
  }

  ParticleSystem& Effect(const char* name, SceneObject& parent) {
    auto& system = world.CreateObject(name, &parent.GetTransform()).AddComponent<ParticleSystem>();
    // Ten particles a second at 0.1 s a frame is about one per frame, so five frames are enough
    // for a count above zero.
    system.emission.rateOverTime = 10.0f;
    return system;
  }

  World world;
  SceneObject* soldier = nullptr;
  VFXComponent* vfx = nullptr;
  ParticleSystem* muzzle = nullptr;
  ParticleSystem* sparks = nullptr;
  ParticleSystem* smoke = nullptr;
  SceneObject* decal = nullptr;
};

TEST_F(VFXTest, EffectsWithARootSystemAreRegisteredByNameAndHidden) {
  // Three entries are listed but two are registered: the decal has no particle system on its root.
  ASSERT_EQ(vfx->VFXDataDictionary().size(), 2u);
  EXPECT_EQ(vfx->VFXDataDictionary().at("Muzzle").Get(), &muzzle->Owner());
  EXPECT_EQ(vfx->vFXDataOfThisEntity[1].vFXKey, "Smoke");
  EXPECT_FALSE(muzzle->Owner().ActiveSelf());
  EXPECT_FALSE(smoke->Owner().ActiveSelf());
  EXPECT_TRUE(decal->ActiveSelf()) << "an effect without a root system stays as authored";
  EXPECT_TRUE(vfx->vFXDataOfThisEntity[2].vFXKey.empty());
}

TEST_F(VFXTest, PlayStartsOverUnlessPausedAndStopThenPlayStartsOver) {
  vfx->PlayVFX("Muzzle");
  EXPECT_TRUE(muzzle->Owner().ActiveInHierarchy());
  EXPECT_TRUE(muzzle->IsEmitting());
  EXPECT_TRUE(sparks->IsEmitting());
  world.Run(5, kFrame);
  // The world is not stepped between here and the comparison after the resume, so an equal count
  // means the particles were kept and none were added.
  const int count = muzzle->ParticleCount();
  EXPECT_GT(count, 0);

  vfx->PauseVFX("Muzzle", false);
  EXPECT_TRUE(muzzle->IsPaused());
  EXPECT_TRUE(sparks->IsPaused());
  vfx->PlayVFX("Muzzle");
  EXPECT_EQ(muzzle->ParticleCount(), count) << "a paused effect continues";
  EXPECT_TRUE(sparks->IsEmitting());

  // With true as second argument the pause also hides the effect's object, so the next play has to
  // show it again.
  vfx->PauseVFX("Muzzle", true);
  EXPECT_FALSE(muzzle->Owner().ActiveSelf());
  // The second argument includes the children, the third forces a restart. Without the third the
  // paused effect would continue with its old particles, as it did above.
  vfx->PlayVFX("Muzzle", true, true);
  EXPECT_EQ(muzzle->ParticleCount(), 0) << "forced to start over";
  EXPECT_TRUE(muzzle->IsEmitting());

  world.Run(5, kFrame);
  vfx->StopVFX("Muzzle");
  EXPECT_FALSE(muzzle->Owner().ActiveSelf());
  EXPECT_FALSE(muzzle->IsEmitting());
  EXPECT_FALSE(sparks->IsEmitting());
  vfx->PlayVFX("Muzzle");
  EXPECT_EQ(muzzle->ParticleCount(), 0) << "a stopped effect is not paused: it starts over";
  EXPECT_TRUE(muzzle->IsEmitting());
}

TEST_F(VFXTest, PlayWithoutChildrenAndWithAStartingVelocity) {
  // The fourth argument becomes the start speed of the root system only; the sparks keep the 5
  // they had.
  vfx->PlayVFX("Muzzle", false, false, 35.0f);
  EXPECT_TRUE(muzzle->IsEmitting());
  EXPECT_FALSE(sparks->IsEmitting()) << "reset with its children, played alone";
  EXPECT_EQ(muzzle->main.startSpeed, 35.0f);
  EXPECT_EQ(sparks->main.startSpeed, 5.0f);
}

TEST_F(VFXTest, OnlyChildrenOperationsReachEverySystemOfTheHierarchy) {
  // Registration left the muzzle hidden, and hidden systems are not gathered. The effect therefore
  // has to be shown first, or this call would find nothing to play.
  vfx->PlayOnlyChildrenVFX("Muzzle");
  EXPECT_TRUE(muzzle->IsEmitting()) << "gathered after the hidden effect was shown";
  EXPECT_TRUE(sparks->IsEmitting());

  // Hiding here applies to each gathered system's own object, not just to the root, so the sparks
  // end up inactive in their own right.
  vfx->PauseOnlyChildrenVFX("Muzzle", true);
  EXPECT_TRUE(muzzle->IsPaused());
  EXPECT_TRUE(sparks->IsPaused());
  EXPECT_FALSE(sparks->Owner().ActiveSelf());
  EXPECT_FALSE(muzzle->Owner().ActiveSelf());

  vfx->PlayOnlyChildrenVFX("Muzzle");
  EXPECT_FALSE(sparks->Owner().ActiveSelf()) << "a hidden child is not one of the hierarchy's systems";
  // The sparks are shown by hand so that the stop can gather them. Left hidden, they would pass
  // the last check without the stop having touched them.
  sparks->Owner().SetActive(true);
  vfx->StopOnlyChildrenVFX("Muzzle");
  EXPECT_FALSE(muzzle->IsEmitting());
  EXPECT_FALSE(sparks->IsEmitting());
  EXPECT_FALSE(sparks->Owner().ActiveSelf());
}

TEST_F(VFXTest, PlayByReferenceLeavesItTheOnlyActiveSibling) {
  world.BeginActivationBatch();
  // The rack is created after the component has registered its effects and is never listed, so
  // playing by reference works without a dictionary entry.
  ParticleSystem& rack = Effect("Rack", *soldier);
  ParticleSystem& a = Effect("A", rack.Owner());
  ParticleSystem& b = Effect("B", rack.Owner());
  ParticleSystem& c = Effect("C", rack.Owner());
  world.EndActivationBatch();

  vfx->PlayVFXWithReference(b.Owner());
  EXPECT_FALSE(a.Owner().ActiveSelf());
  EXPECT_TRUE(b.Owner().ActiveSelf());
  EXPECT_FALSE(c.Owner().ActiveSelf());
  EXPECT_TRUE(b.IsEmitting());
  EXPECT_FALSE(rack.IsEmitting()) << "the parent's own system is stopped";

  vfx->PauseVFXWithReference(b.Owner(), false);
  EXPECT_TRUE(b.IsPaused());
  vfx->StopVFXWithReference(b.Owner());
  EXPECT_FALSE(b.Owner().ActiveSelf());
}

TEST_F(VFXTest, AttachWithoutAParentReusesOneDefaultParent) {
  const Vector3 offset{0.0f, 1.0f, 0.0f};
  // A null parent makes the component supply its own parent object; the second call must find that
  // one again instead of creating another.
  vfx->AttachObject("Muzzle", nullptr, offset, {0.0f, 90.0f, 0.0f});
  vfx->AttachObject("Smoke", nullptr, offset, {});
  SceneObject* parent = vfx->DefaultParent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->Name(), "VFX Default Parent");
  EXPECT_EQ(muzzle->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_EQ(smoke->GetTransform().Parent(), &parent->GetTransform());

  SceneObject& hand = world.CreateObject("Hand");
  hand.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  vfx->AttachObject("Muzzle", &hand, offset, {0.0f, 90.0f, 0.0f});
  // The offset is local to the new parent: the hand at (5, 0, 0) plus (0, 1, 0) gives (5, 1, 0).
  ExpectNear(muzzle->GetTransform().Position(), {5.0f, 1.0f, 0.0f});
  EXPECT_LT(Quat::Angle(muzzle->GetTransform().LocalRotation(), Quat::Euler(0.0f, 90.0f, 0.0f)), 1e-3f);

  vfx->DetachObject("Muzzle");
  EXPECT_EQ(muzzle->GetTransform().Parent(), nullptr);
  // Detaching keeps the world position, although the local one was only (0, 1, 0).
  ExpectNear(muzzle->GetTransform().Position(), {5.0f, 1.0f, 0.0f});
}

TEST_F(VFXTest, DefaultParentGoesWithTheComponent) {
  vfx->AttachObject("Smoke", nullptr, {}, {});
  // A Ref reads null once its object is destroyed, which a raw pointer could not show.
  const engine::Ref<SceneObject> parent(vfx->DefaultParent());
  ASSERT_NE(parent.Get(), nullptr);
  world.Destroy(*soldier);
  world.Step(kFrame);
  EXPECT_EQ(parent.Get(), nullptr);
  // The smoke was moved under the default parent, so a count of zero also proves that this branch
  // was removed.
  EXPECT_EQ(world.ObjectCount(), 0u) << "nothing of the entity is left behind";
}

TEST_F(VFXTest, ByNameOperationsMakeNoCopies) {
  SceneObject& setter = world.CreateObject("Setter");
  setter.GetTransform().SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Quat::Euler(0.0f, 45.0f, 0.0f));
  // Taken after the setter is created, so that only objects added by the component's calls could
  // change the count.
  const std::size_t objects = world.ObjectCount();
  vfx->PlayVFX("Muzzle");
  vfx->PlayOnlyChildrenVFX("Smoke");
  vfx->SetTransform("Smoke", &setter, true, true);
  // The soldier is passed as parent on purpose: a null parent would create the default parent and
  // raise the count.
  vfx->AttachObject("Smoke", soldier, {}, {});
  vfx->DetachObject("Smoke");
  vfx->PlayVFXWithNewInformation("Smoke", 2.0f, false, 1.0f);
  world.Step(kFrame);
  EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(VFXTest, SetTransformCopiesTheSetterPoseAndRefusesNone) {
  SceneObject& setter = world.CreateObject("Setter");
  setter.GetTransform().SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Quat::Euler(0.0f, 45.0f, 0.0f));
  // The two flags select position and rotation separately. This call moves the smoke but leaves
  // its rotation at identity; the next one copies the rotation alone.
  vfx->SetTransform("Smoke", &setter, true, false);
  ExpectNear(smoke->GetTransform().Position(), {1.0f, 2.0f, 3.0f});
  EXPECT_LT(Quat::Angle(smoke->GetTransform().Rotation(), Quat::Identity), 1e-3f);
  vfx->SetTransform("Smoke", &setter, false, true);
  EXPECT_LT(Quat::Angle(smoke->GetTransform().Rotation(), Quat::Euler(0.0f, 45.0f, 0.0f)), 1e-3f);

  // A null setter is reported and leaves the pose as it was, even with both flags set.
  vfx->SetTransform("Smoke", nullptr, true, true);
  EXPECT_EQ(Debug::Count("Cannot keep transformSetter as null: Soldier (GameFramework.EC.VFXComponent)"), 1);
  ExpectNear(smoke->GetTransform().Position(), {1.0f, 2.0f, 3.0f});
}

TEST_F(VFXTest, NewInformationReplaysFromScratchAndStays) {
  vfx->PlayVFX("Smoke");
  world.Run(5, kFrame);
  vfx->PlayVFXWithNewInformation("Smoke", 1.0f, false, 0.5f);
  EXPECT_EQ(smoke->ParticleCount(), 0);
  EXPECT_TRUE(smoke->IsEmitting());
  EXPECT_EQ(smoke->main.duration, 1.0f);
  EXPECT_FALSE(smoke->main.looping);
  // Seventeen frames make 1.7 s, past the new duration of 1 s, and with looping off the system
  // does not begin again.
  world.Run(17, kFrame);
  EXPECT_TRUE(smoke->IsStopped()) << "the new settings end it";
  vfx->PlayVFX("Smoke");
  EXPECT_FALSE(smoke->main.looping) << "and stay for later plays";
}

TEST_F(VFXTest, UnknownNamesChangeNothing) {
  // The decal exists and is in the list, but it was never registered, so it is reported just like
  // a name that belongs to nothing.
  vfx->PlayVFX("Decal");
  vfx->StopVFX("Nothing");
  EXPECT_EQ(Debug::Count("The entity Soldier has no effect named Decal."), 1);
  EXPECT_EQ(Debug::Count("The entity Soldier has no effect named Nothing."), 1);
  EXPECT_TRUE(decal->ActiveSelf());
}

}  // namespace
