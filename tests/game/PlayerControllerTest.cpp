/*
 * Equips a character with weapon sets and checks what hangs under its hand bones, which animator
 * controller runs and which object weap refers to. MakeCharacter fills in the bones and the
 * arsenal before activation, because the controller equips a set as it wakes. Later swaps go
 * through SetArsenal, and the weapons it removes are gone once the frame has ended, so the tests
 * call EndFrame before they read the bones with Held.
 */
#include "game/PlayerController.h"

#include "engine/core/Debug.h"
#include "engine/presentation/Animator.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::Transform;

namespace {

class PlayerControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by the whole process, so entries left by earlier tests are dropped first.
    engine::Debug::Clear();
    pistol = &world.CreateTemplate("Pistol");
    rocket = &world.CreateTemplate("Rocket");
    shield = &world.CreateTemplate("Shield");
    pistols->name = "Pistols";
    rockets->name = "Rockets";
  }

  // A character with an animator and two hand bones, made with `sets`.
  PlayerController& MakeCharacter(std::vector<PlayerController::Arsenal> sets) {
    // Activation is held back until the bones and the arsenal are assigned. Without the batch the
    // controller could wake with null bones and an empty arsenal.
    world.BeginActivationBatch();
    SceneObject& character = world.CreateObject("Soldier");
    animator = &character.AddComponent<engine::Animator>();
    right = &world.CreateObject("RightHand", &character.GetTransform()).GetTransform();
    left = &world.CreateObject("LeftHand", &character.GetTransform()).GetTransform();
    auto& controller = character.AddComponent<PlayerController>();
    controller.rightGunBone = right;
    controller.leftGunBone = left;
    controller.arsenal = std::move(sets);
    world.EndActivationBatch();
    return controller;
  }

  PlayerController::Arsenal Set(const char* name, SceneObject* rightGun, SceneObject* leftGun,
                                const std::shared_ptr<engine::AnimatorController>& controller) {
    return {name, rightGun, leftGun, controller};
  }

  // Copies keep their template's name, so the children's names, in child order, tell which weapons
  // a hand holds.
  static std::vector<std::string> Held(const Transform* bone) {
    std::vector<std::string> names;
    for (const Transform* child : bone->Children()) names.push_back(child->Owner().Name());
    return names;
  }

  void EndFrame() { world.Step(0.02f); }

  engine::World world;
  SceneObject* pistol = nullptr;
  SceneObject* rocket = nullptr;
  SceneObject* shield = nullptr;
  std::shared_ptr<engine::AnimatorController> pistols = std::make_shared<engine::AnimatorController>();
  std::shared_ptr<engine::AnimatorController> rockets = std::make_shared<engine::AnimatorController>();
  engine::Animator* animator = nullptr;
  Transform* right = nullptr;
  Transform* left = nullptr;
};

TEST_F(PlayerControllerTest, OnCreationTheSecondSetIsEquippedUnderTheHandBones) {
  PlayerController& soldier =
      MakeCharacter({Set("Pistols", pistol, pistol, pistols), Set("Rockets", rocket, shield, rockets)});
  // No frame is stepped before these checks, so the equipping has to be finished when the
  // activation batch ends.
  ASSERT_EQ(Held(right), std::vector<std::string>{"Rocket"});
  ASSERT_EQ(Held(left), std::vector<std::string>{"Shield"});
  EXPECT_EQ(soldier.weap.Get(), &right->GetChild(0)->Owner());
  EXPECT_EQ(animator->RuntimeController(), rockets);
  for (const Transform* hand : {right, left}) {
    const Transform& weapon = *hand->GetChild(0);
    EXPECT_EQ(weapon.LocalPosition(), engine::Vec3::Zero);
    EXPECT_NEAR(engine::Quat::Angle(weapon.LocalRotation(), engine::Quat::Euler(90, 0, 0)), 0.0f, 1e-3f);
  }
}

// Creation takes the entry at index 1, so a single entry, at index 0, is not picked up.
TEST_F(PlayerControllerTest, AnArsenalOfOneEntryEquipsNothingOnCreation) {
  PlayerController& soldier = MakeCharacter({Set("Pistols", pistol, pistol, pistols)});
  EXPECT_EQ(right->ChildCount(), 0);
  EXPECT_EQ(left->ChildCount(), 0);
  EXPECT_EQ(soldier.weap.Get(), nullptr);
  EXPECT_EQ(animator->RuntimeController(), nullptr);
}

TEST_F(PlayerControllerTest, OnlyAnExactNameSwapsTheSet) {
  PlayerController& soldier =
      MakeCharacter({Set("Pistols", pistol, pistol, pistols), Set("Rockets", rocket, shield, rockets)});
  // Wrong case, a missing last letter, an empty name and a trailing space each leave the current
  // set in place, so names are compared whole.
  for (const char* name : {"rockets", "Pistol", "", "Pistols "}) {
    soldier.SetArsenal(name);
    EndFrame();
    EXPECT_EQ(Held(right), std::vector<std::string>{"Rocket"}) << name;
    EXPECT_EQ(animator->RuntimeController(), rockets) << name;
  }
  soldier.SetArsenal("Pistols");
  EndFrame();
  EXPECT_EQ(Held(right), std::vector<std::string>{"Pistol"});
  EXPECT_EQ(Held(left), std::vector<std::string>{"Pistol"});
  EXPECT_EQ(animator->RuntimeController(), pistols);
}

TEST_F(PlayerControllerTest, ALeftOnlySetStillRemovesTheRightWeaponAndLeavesWeapGone) {
  PlayerController& soldier =
      MakeCharacter({Set("Pistols", pistol, pistol, pistols), Set("Rockets", rocket, shield, rockets),
                     Set("Shield", nullptr, shield, nullptr)});
  // The Shield set has no right gun, so the swap does not reassign weap. It keeps naming the old
  // Rocket until that object is destroyed, and from then on Get gives null.
  SceneObject* oldRight = soldier.weap.Get();
  soldier.SetArsenal("Shield");
  soldier.DiableWeap();
  EXPECT_TRUE(oldRight->ActiveSelf()) << "a weapon on its way out is left alone";
  EndFrame();
  EXPECT_TRUE(Held(right).empty());
  EXPECT_EQ(Held(left), std::vector<std::string>{"Shield"});
  EXPECT_EQ(soldier.weap.Get(), nullptr) << "still the destroyed right weapon";
  EXPECT_EQ(animator->RuntimeController(), nullptr) << "the set's controller, none, replaces the old one";
  soldier.DiableWeap();  // nothing to hide
  EXPECT_EQ(world.Find("Shield")->ActiveSelf(), true);
}

TEST_F(PlayerControllerTest, TheBonesFirstChildGoesEvenWhenItIsNoWeapon) {
  // Bare comes first so that creation equips Pistols, the second entry. Finger is then added
  // behind the Pistol in the child order.
  PlayerController& soldier =
      MakeCharacter({Set("Bare", nullptr, nullptr, rockets), Set("Pistols", pistol, nullptr, pistols)});
  world.CreateObject("Finger", right);
  ASSERT_EQ(Held(right), (std::vector<std::string>{"Pistol", "Finger"}));
  soldier.SetArsenal("Bare");
  EndFrame();
  EXPECT_EQ(Held(right), std::vector<std::string>{"Finger"});
  // Asking for the set already worn is not skipped: the removal runs once more and takes whatever
  // is first under the bone.
  soldier.SetArsenal("Bare");
  EndFrame();
  EXPECT_TRUE(Held(right).empty()) << "the finger was first now";
}

TEST_F(PlayerControllerTest, TwoSetsInOneFrameLeaveOnlyTheLastSetsWeapons) {
  PlayerController& soldier =
      MakeCharacter({Set("Pistols", pistol, pistol, pistols), Set("Rockets", rocket, shield, rockets)});
  // Both swaps run before a frame ends, so the second has to remove the Pistols just added while
  // the weapons from creation are still on their way out. If it picked one of those again, a
  // Pistol would be left behind.
  soldier.SetArsenal("Pistols");
  soldier.SetArsenal("Rockets");
  EndFrame();
  EXPECT_EQ(Held(right), std::vector<std::string>{"Rocket"});
  EXPECT_EQ(Held(left), std::vector<std::string>{"Shield"});
  // Hiding has to reach the new Rocket. If weap still named one of the replaced weapons, the
  // Rocket would stay visible.
  soldier.DiableWeap();
  EXPECT_FALSE(right->GetChild(0)->Owner().ActiveSelf());
}

}  // namespace
