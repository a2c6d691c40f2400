#include "demo/Levels.h"

#include "builder/SceneBuilder.h"
#include "demo/Cue.h"
#include "demo/GameManagerObject.h"
#include "demo/LevelActors.h"
#include "demo/LevelScreens.h"
#include "demo/Looks.h"
#include "demo/FollowCamera.h"
#include "demo/PlayerControls.h"
#include "demo/RoadEffects.h"
#include "demo/Scenery.h"
#include "ec/AudioComponent.h"
#include "ec/Entity.h"
#include "ec/FightingComponent.h"
#include "ec/LifeComponent.h"
#include "ec/MusicManager.h"
#include "ec/VFXComponent.h"
#include "engine/core/Ref.h"
#include "engine/presentation/AudioClip.h"
#include "engine/presentation/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/World.h"
#include "flow/PlayerController.h"
#include "input/Tapping.h"

#include <memory>
#include <string>

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;
using builder::Wire;

namespace {

using engine::KeyCode;
using GameFramework::EC::AudioComponent;
using GameFramework::EC::LifeComponent;
using GameFramework::EC::VFXComponent;

// What every level has; the parts are valid during the recipe only.
struct LevelBase {
  PlayerParts player;
};

LevelBase BuildLevelBase(SceneBuilder& scene, const std::string& theme) {
  // First, so that the entities created after it find the main camera.
  ObjectBuilder camera = scene.Object("Main Camera").Tag("MainCamera").At({0.0f, 6.0f, -10.0f}).Turned({20.0f, 0.0f, 0.0f});
  camera.Add<engine::Camera>();
  camera.Add<FollowCamera>();
  BuildLevelScreens(scene);
  // Taps reach the level through the camera's ray: cues standing in the level fire on them.
  scene.Object("Tap Input").Add<GameFramework::InputFramework::Tapping>();
  ObjectBuilder music = scene.Object("Music").Tag("MusicManager");
  music.Add<engine::AudioSource>([](engine::AudioSource& source) { source.loop = true; });
  music.Add<MusicManager>([&theme](MusicManager& manager) {
    manager.musicList.push_back(std::make_shared<engine::AudioClip>(engine::AudioClip{theme, 90.0f}));
  });
  LevelBase base;
  base.player = BuildPlayer(scene, kTrackEnd);
  return base;
}

Cue& BuildCue(SceneBuilder& scene, const char* name, KeyCode key) {
  return scene.Object(name).Add<Cue>([key](Cue& cue) { cue.key = key; });
}

// A cue that also stands in the level as a crate, fired by a tap on it.
Cue& BuildTappableCue(SceneBuilder& scene, const char* name, KeyCode key, const engine::Vector3& position) {
  ObjectBuilder crate = scene.Object(name).At(position);
  crate.Box({1.0f, 1.0f, 1.0f}).With(Solid(engine::MeshShape::Box, looks::kCrate));
  return crate.Add<Cue>([key](Cue& cue) { cue.key = key; });
}

// Two soldiers take each other on; when `loser` dies, the winner stands down and walks on.
void Fight(Cue& cue, const SoldierParts& winner, const SoldierParts& loser) {
  using GameFramework::EC::Entity;
  using GameFramework::EC::FightingComponent;
  const auto startFighting = [](FightingComponent& f, Entity& other) { f.StartFighting(&other); };
  Wire(cue.onFire, *winner.fighting, *loser.entity, startFighting);
  Wire(cue.onFire, *loser.fighting, *winner.entity, startFighting);
  Wire(loser.life->OnDeathEvent, *winner.fighting,
       [](FightingComponent& f) { f.StopFighting(GameFramework::EC::AnimState::Idling, true); });
}

void Hit(Cue& cue, LifeComponent& target, float damage) {
  Wire(cue.onFire, target, [damage](LifeComponent& life) { life.TakeDamage(damage); });
}

void Fire(Cue& cue, VFXComponent& shooter) {
  Wire(cue.onFire, shooter, [](VFXComponent& effects) { effects.PlayVFX("MuzzleFlash"); });
}

void Hurt(Cue& cue, const PlayerParts& player, float damage) {
  Hit(cue, *player.life, damage);
  Wire(cue.onFire, *player.audio, [](AudioComponent& audio) { audio.PlayAudio("Hurt", false, 1.0f); });
}

// The road's gates and pickups, in the order the run meets them.
void BuildRoad(SceneBuilder& scene, const PlayerParts& player) {
  for (float z : {2.5f, 4.0f, 5.5f, 26.0f, 27.5f, 29.0f}) BuildCoin(scene, z, *player.backpack);
  BuildSpeedGate(scene, 5.0f);
  BuildShrinkGate(scene, 8.0f);
  BuildDamageGate(scene, 13.0f);
  BuildPaintGate(scene, 20.5f);
  BuildStunPuddle(scene, 22.5f);
  BuildShield(scene, 23.5f);
  BuildTankGate(scene, 24.5f, BuildTankModel(*player.object));
}

}  // namespace

LevelTemplates BuildLevelTemplates(engine::World& world) {
  SceneBuilder scene(world);
  return {BuildRewardBoardTemplate(scene)};
}

void BuildLevel1(engine::World& world, const LevelTemplates& templates) {
  SceneBuilder scene(world);
  BuildGameManagerObject(scene, templates.rewardMultiplierBoard);
  const LevelBase level = BuildLevelBase(scene, "Theme of the Plains");
  BuildTrack(scene, looks::kPlains, kTrackEnd);
  const SoldierParts riflemanA = BuildSoldier(scene, {"Rifleman A", {-4.0f, 0.0f, 18.0f}, 100.0f});
  const SoldierParts riflemanB = BuildSoldier(scene, {"Rifleman B", {4.0f, 0.0f, 20.0f}, 100.0f});
  const SoldierParts gunner = BuildSoldier(scene, {"Gunner", {-4.0f, 0.0f, 26.0f}, 120.0f});
  BuildDragSwerve(scene, *level.player.object);

  BuildRoad(scene, level.player);

  Cue& gunnerFires = BuildCue(scene, "Gunner fires", KeyCode::Alpha2);
  Fire(gunnerFires, *gunner.effects);
  Hurt(gunnerFires, level.player, 15.0f);

  Cue& strike = BuildCue(scene, "Artillery strike", KeyCode::Alpha3);
  Hit(strike, *riflemanA.life, 150.0f);
  Hit(strike, *riflemanB.life, 150.0f);
  Hit(strike, *gunner.life, 40.0f);
  Wire(strike.onFire, *level.player.controller,
       [](GameFramework::PlayerController& player) { player.DelayedEndGame(2.0f); });
}

void BuildLevel2(engine::World& world) {
  SceneBuilder scene(world);
  const LevelBase level = BuildLevelBase(scene, "Theme of the Hills");
  BuildTrack(scene, looks::kHills, kTrackEnd);
  SoldierDef scoutDef{"Scout", {4.0f, 0.0f, 14.0f}, 100.0f};
  scoutDef.patrol = {{4.0f, 0.0f, 14.0f}, {6.0f, 0.0f, 16.0f}, {4.0f, 0.0f, 18.0f}, {2.0f, 0.0f, 16.0f}};
  scoutDef.patrolLooped = true;
  scoutDef.fights = true;
  SoldierDef sergeantDef{"Sergeant", {-4.0f, 0.0f, 22.0f}, 100.0f, /*destroyOnDeath=*/false};
  sergeantDef.patrol = {{-4.0f, 0.0f, 22.0f}, {-4.0f, 0.0f, 26.0f}, {-6.0f, 0.0f, 28.0f}};
  sergeantDef.fights = true;
  const SoldierParts scout = BuildSoldier(scene, scoutDef);
  const SoldierParts sergeant = BuildSoldier(scene, sergeantDef);
  BuildSwipeTurns(scene, *level.player.object);

  Cue& skirmish = BuildCue(scene, "Skirmish", KeyCode::Alpha1);
  Fight(skirmish, scout, sergeant);
  Fire(skirmish, *scout.effects);
  Hit(skirmish, *scout.life, 40.0f);
  Hit(skirmish, *sergeant.life, 120.0f);

  Cue& medic = BuildCue(scene, "Field medic", KeyCode::Alpha2);
  Wire(medic.onFire, *sergeant.life, [](LifeComponent& life) { life.Revive(); });
}

void BuildLevel3(engine::World& world) {
  SceneBuilder scene(world);
  const LevelBase level = BuildLevelBase(scene, "Theme of the Pass");
  BuildTrack(scene, looks::kPass, kTrackEnd);
  const SoldierParts sentryA = BuildSoldier(scene, {"Sentry A", {-4.0f, 0.0f, 16.0f}, 80.0f});
  const SoldierParts sentryB = BuildSoldier(scene, {"Sentry B", {4.0f, 0.0f, 24.0f}, 80.0f});
  // The pass's floor, where the mule wanders.
  engine::NavMesh& navigation = world.Navigation();
  navigation.AddBox({{0.0f, 0.0f, 15.0f}, {6.0f, 0.1f, 15.0f}}, navigation.GetAreaFromName("Walkable"));
  BuildWanderer(scene, "Mule", {3.0f, 0.0f, 8.0f});

  Cue& ambush = BuildCue(scene, "Ambush", KeyCode::Alpha1);
  Fire(ambush, *sentryA.effects);
  Fire(ambush, *sentryB.effects);
  Hurt(ambush, level.player, 120.0f);

  Cue& returnFire = BuildTappableCue(scene, "Return fire", KeyCode::Alpha2, {-3.0f, 0.5f, 4.0f});
  Hit(returnFire, *sentryA.life, 100.0f);
  Hit(returnFire, *sentryB.life, 100.0f);
}

}  // namespace demo
