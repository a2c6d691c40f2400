/*
 * Builds the player's hands and weapons, then the PlayerController that refers to them, and
 * separately the roadside zone that switches weapon sets. The weapons are templates under the
 * player, and the sets hold references to them. BuildArsenal has to come first, because
 * BuildArmoury needs the controller it returns.
 */
#include "demo/PlayerArsenal.h"

#include "builder/SceneBuilder.h"
#include "demo/Looks.h"
#include "demo/RoadZones.h"
#include "demo/Scenery.h"
#include "engine/presentation/AnimatorController.h"
#include "game/PlayerController.h"

#include <memory>

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;

namespace {

constexpr engine::Color kRifle{0.15f, 0.15f, 0.17f, 1.0f};
constexpr engine::Color kLauncher{0.25f, 0.4f, 0.2f, 1.0f};

// A weapon's length runs along its local y: equipped, it is turned to point ahead.
engine::Ref<engine::SceneObject> Weapon(ObjectBuilder& player, const char* name, const engine::Color& color,
                                        const engine::Vector3& size) {
  ObjectBuilder weapon = player.ChildTemplate(name);
  // The centre is shifted by 0.3 of the length, so the origin, where the hand holds it, lies
  // nearer one end: a rifle 0.8 long reaches from -0.16 to 0.64 along y.
  weapon.With(Solid(engine::MeshShape::Box, color, size, {0.0f, size.y * 0.3f, 0.0f}));
  return weapon.Object();
}

std::shared_ptr<engine::AnimatorController> Controller(const char* name) {
  return std::make_shared<engine::AnimatorController>(engine::AnimatorController{name, {}});
}

}  // namespace

PlayerController& BuildArsenal(ObjectBuilder& player) {
  ObjectBuilder right = player.Child("Right Hand").At({0.6f, 1.0f, 0.3f});
  ObjectBuilder left = player.Child("Left Hand").At({-0.6f, 1.0f, 0.3f});
  const auto rifle = Weapon(player, "Rifle", kRifle, {0.1f, 0.8f, 0.12f});
  const auto launcher = Weapon(player, "Rocket Launcher", kLauncher, {0.3f, 1.1f, 0.3f});
  const auto sidearm = Weapon(player, "Pistol", kRifle, {0.08f, 0.3f, 0.1f});
  return player.Add<PlayerController>([&](PlayerController& arsenal) {
    // The bones are the hands' transforms, so both hands are built before the controller is added.
    arsenal.rightGunBone = right.Transform();
    arsenal.leftGunBone = left.Transform();
    // The second set is the one the player starts with.
    arsenal.arsenal = {
        {kRocketSet, launcher, sidearm, Controller("Rocket Launcher Moves")},
        {"rifle", rifle, {}, Controller("Rifle Moves")},
    };
  });
}

void BuildArmoury(SceneBuilder& scene, float z, PlayerController& arsenal) {
  // The zone calls the method by its name in a string, so renaming SetArsenal means changing it
  // here too. The argument is the constant that also names the set in BuildArsenal, which keeps
  // the two in step.
  builder::Call(BuildEventZone(scene, "Armoury", z), arsenal, "SetArsenal", kRocketSet);
  ObjectBuilder rack = scene.Object("Launcher Rack").At({2.8f, 0.0f, z});
  rack.With(Solid(engine::MeshShape::Box, looks::kCrate, {0.8f, 0.9f, 1.4f}, {0.0f, 0.45f, 0.0f}));
  for (float along : {-0.4f, 0.0f, 0.4f}) {
    // The launchers lie in a diagonal row, at x -0.24, 0 and 0.24. Centred at 1.05 and 0.25 thick,
    // their undersides are at 0.925, just above the rack's top at 0.9.
    rack.With(Solid(engine::MeshShape::Box, kLauncher, {0.25f, 0.25f, 1.0f}, {along * 0.6f, 1.05f, along}));
  }
}

}  // namespace demo
