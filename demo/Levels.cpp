#include "demo/Levels.h"

#include "builder/SceneBuilder.h"
#include "demo/ArtilleryCaller.h"
#include "demo/CrateYard.h"
#include "demo/GameManagerObject.h"
#include "demo/LevelCalls.h"
#include "demo/LevelActors.h"
#include "demo/LevelScreens.h"
#include "demo/Looks.h"
#include "demo/FollowCamera.h"
#include "demo/PlayerArsenal.h"
#include "demo/PlayerControls.h"
#include "demo/RoadEffects.h"
#include "demo/RoadZones.h"
#include "demo/Scenery.h"
#include "demo/ZoneOutlines.h"
#include "demo/SpawnMarkers.h"
#include "ec/AudioComponent.h"
#include "ec/Entity.h"
#include "ec/FightingComponent.h"
#include "ec/LifeComponent.h"
#include "ec/MusicManager.h"
#include "ec/VFXComponent.h"
#include "engine/core/Ref.h"
#include "engine/presentation/AudioClip.h"
#include "engine/presentation/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ArtilleryHitComponent.h"
#include "game/Caravan.h"
#include "game/Reticle.h"
#include "game/TargetReticle.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/scene/World.h"
#include "flow/PlayerController.h"
#include "input/Tapping.h"
#include "ui/HUDCanvas.h"
#include "ui/LevelProgressSlider.h"

#include <memory>
#include <string>

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;
using builder::Call;

namespace {

using GameFramework::EC::AudioComponent;
using GameFramework::EC::LifeComponent;
using GameFramework::EC::VFXComponent;

// What every level has; the parts are valid during the recipe only.
struct LevelBase {
  PlayerParts player;
  GameFramework::UI::LevelProgressSlider* progress = nullptr;
};

LevelBase BuildLevelBase(SceneBuilder& scene, const std::string& theme, float trackEnd) {
  // First, so that the entities created after it find the main camera.
  ObjectBuilder camera = scene.Object("Main Camera").Tag("MainCamera").At({0.0f, 6.0f, -10.0f}).Turned({20.0f, 0.0f, 0.0f});
  camera.Add<engine::Camera>();
  camera.Add<FollowCamera>();
  const HudParts hud = BuildLevelScreens(scene);
  // Taps reach the level through the camera's ray: a tap on a soldier calls the artillery onto it.
  scene.Object("Tap Input").Add<GameFramework::InputFramework::Tapping>();
  ObjectBuilder music = scene.Object("Music").Tag("MusicManager");
  music.Add<engine::AudioSource>([](engine::AudioSource& source) { source.loop = true; });
  music.Add<MusicManager>([&theme](MusicManager& manager) {
    manager.musicList.push_back(std::make_shared<engine::AudioClip>(engine::AudioClip{theme, 90.0f}));
  });
  LevelBase base;
  base.player = BuildPlayer(scene, trackEnd);
  MarkSpawn(scene, "Player", base.player.object->GetTransform().Position(), SpawnKind::Player);
  scene.Object("Zone Outlines").Add<ZoneOutlines>();
  hud.hud->life = *base.player.life;
  // The HUD first updates the bar a frame after it shows: until then the bar reads the player's starting health.
  if (engine::Slider* bar = hud.hud->healthBar->GetComponent<engine::Slider>()) {
    bar->SetMaxValue(base.player.life->Health());
    bar->SetValue(base.player.life->Health());
  }
  base.progress = hud.progress;
  base.progress->targetObject = *base.player.object;
  // Past where the run stops: on a level without a finish line the slider only shows the way.
  base.progress->endTrackedValue = trackEnd + 1.0f;
  return base;
}

// The shell the artillery fires: a burst of particles flying straight along its forward into what it hits.
engine::Ref<engine::SceneObject> BuildShellTemplate(SceneBuilder& scene) {
  ObjectBuilder shell = scene.Template(ArtilleryHitComponent::kArtilleryShellName);
  shell.Add<engine::ParticleSystem>([](engine::ParticleSystem& system) {
    system.main.looping = false;
    system.main.duration = 1.0f;
    system.main.startLifetime = 1.5f;
    system.main.startSpeed = 20.0f;
    system.emission.rateOverTime = 0.0f;
    system.emission.bursts = {{0.0f, 6}};
    system.collision.enabled = true;
  });
  return shell.Object();
}

// What a target shows on the UI while it is ahead: a square frame with a pulsing ring.
engine::Ref<engine::SceneObject> BuildReticleTemplate(SceneBuilder& scene) {
  ObjectBuilder reticle = scene.Template("Reticle");
  // Anchored at the screen's lower left, where the target places it by its screen point.
  reticle.Rect({0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}).Add<engine::Image>([](engine::Image& image) {
    image.color = looks::kReticle;
    image.raycastTarget = false;
  });
  reticle.Add<Reticle>();
  reticle.Child("Ring").Rect({0.0f, 0.0f}, {100.0f, 100.0f}).Add<engine::Image>([](engine::Image& image) {
    image.color = looks::kReticleRing;
    image.raycastTarget = false;
  });
  return reticle.Object();
}

// A soldier the player can call the artillery onto: framed by a reticle
// while ahead, killed and counted by a shell's hit.
void Targetable(const SoldierParts& soldier, const LevelTemplates& templates) {
  ObjectBuilder target(soldier.entity->Owner());
  target.Box({1.0f, 2.0f, 1.0f}).Get<engine::BoxCollider>()->center = {0.0f, 1.0f, 0.0f};
  TargetReticle& framing = target.Add<TargetReticle>([&](TargetReticle& reticle) {
    reticle.reticleTemplate = templates.reticle;
    reticle.boundsCollider = target.Get<engine::BoxCollider>();
  });
  auto& hits = *target.Get<ArtilleryHitComponent>();
  Call(hits.onArtillaryCollision, *soldier.life, calls::kKill);
  Call(hits.onArtillaryCollision, hits, "DestroyColliders");
  // Without its collider the reticle has nothing to frame: it goes with the hit, not a second and a half later.
  Call(hits.onArtillaryCollision, framing, "RemoveReticle");
}

using Moment = engine::EventList<>;

// Two soldiers take each other on; when `loser` dies, the winner stands down and walks on.
void Fight(Moment& moment, const SoldierParts& winner, const SoldierParts& loser) {
  Call(moment, *winner.fighting, "StartFighting", *loser.entity);
  Call(moment, *loser.fighting, "StartFighting", *winner.entity);
  Call(loser.life->OnDeathEvent, *winner.fighting, calls::kStopFightingToIdle);
}

void Hit(Moment& moment, LifeComponent& target, float damage) {
  Call(moment, target, "TakeDamage", damage);
}

void Fire(Moment& moment, VFXComponent& shooter) {
  Call(moment, shooter, "PlayVFX", "MuzzleFlash");
}

void Hurt(Moment& moment, const PlayerParts& player, float damage) {
  Hit(moment, *player.life, damage);
  Call(moment, *player.audio, "PlayAudio", "Hurt");
}

// The first level's road, in the order the run meets it: the start gate hands
// the controls from the swipes to the swerve; a pit lies beside the road, a
// barrier on its middle, a wall on its right past the checkpoint.
void BuildRoad(SceneBuilder& scene, const PlayerParts& player) {
  BuildStartGate(scene, 1.0f, BuildTurnsThenSwerve(scene, *player.object), kSwerveInfo);
  for (float z : {2.5f, 4.0f, 5.5f, 40.0f, 41.5f, 43.0f}) BuildCoin(scene, z, *player.backpack);
  BuildSpeedGate(scene, 5.0f);
  BuildPit(scene, 7.0f, -3.3f, 1.2f);
  // On the road's middle: the run must swerve round it.
  BuildWall(scene, "Barrier", 10.0f, 0.0f, 1.6f);
  BuildDamageGate(scene, 12.0f);
  BuildCheckpoint(scene, 14.0f);
  BuildWall(scene, "Wall", 19.5f, 1.6f, 1.2f);
  BuildShrinkGate(scene, 22.0f);
  BuildPaintGate(scene, 24.0f);
  BuildStunPuddle(scene, 26.0f);
  BuildSpikes(scene, 28.0f);
  BuildShield(scene, 29.5f);
  BuildTankGate(scene, 31.0f, BuildTankModel(*player.object));
  BuildSpeedPad(scene, 33.0f);
  BuildSizePad(scene, 35.0f);
  BuildStunBar(scene, 37.0f);
  BuildFinishLine(scene, kLevel1Finish);
}

}  // namespace

LevelTemplates BuildLevelTemplates(engine::World& world) {
  SceneBuilder scene(world);
  return {BuildRewardBoardTemplate(scene), BuildShellTemplate(scene), BuildReticleTemplate(scene)};
}

void BuildLevel1(engine::World& world, const LevelTemplates& templates) {
  SceneBuilder scene(world);
  BuildGameManagerObject(scene, templates.rewardMultiplierBoard);
  const LevelBase level = BuildLevelBase(scene, "Theme of the Plains", kLevel1TrackEnd);
  BuildTrack(scene, looks::kPlains, kLevel1TrackEnd);
  const SoldierParts riflemanA = BuildSoldier(scene, {"Rifleman A", {-4.0f, 0.0f, 18.0f}, 100.0f});
  const SoldierParts riflemanB = BuildSoldier(scene, {"Rifleman B", {4.0f, 0.0f, 20.0f}, 100.0f});
  const SoldierParts gunner = BuildSoldier(scene, {"Gunner", {-4.0f, 0.0f, 26.0f}, 120.0f});
  BuildRoad(scene, level.player);
  // The slider ends the level as the player crosses the finish line.
  level.progress->endTrackedValue = kLevel1Finish;

  Moment& gunnerFires = BuildEventZone(scene, "Gunner's Sight", 10.0f);
  Fire(gunnerFires, *gunner.effects);
  Hurt(gunnerFires, level.player, 15.0f);

  Moment& strike = BuildEventZone(scene, "Artillery Range", 38.5f);
  Hit(strike, *riflemanA.life, 150.0f);
  Hit(strike, *riflemanB.life, 150.0f);
  Hit(strike, *gunner.life, 40.0f);
}

void BuildLevel2(engine::World& world) {
  SceneBuilder scene(world);
  const LevelBase level = BuildLevelBase(scene, "Theme of the Hills", kTrackEnd);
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
  // Crate piles on the right of the road, off the player's way (its turns take it left).
  BuildCrateYard(scene, {{5.0f, 0.0f, 7.5f}, 90.0f, 0.5f, /*seed=*/16, {3.5f, 0.5f, 2.5f}});

  Moment& skirmish = BuildEventZone(scene, "Skirmish Ground", 3.0f);
  Fight(skirmish, scout, sergeant);
  Fire(skirmish, *scout.effects);
  Hit(skirmish, *scout.life, 40.0f);
  Hit(skirmish, *sergeant.life, 120.0f);

  Moment& medic = BuildEventZone(scene, "Field Hospital", 9.0f);
  Call(medic, *sergeant.life, "Revive");
}

void BuildLevel3(engine::World& world, const LevelTemplates& templates) {
  SceneBuilder scene(world);
  const LevelBase level = BuildLevelBase(scene, "Theme of the Pass", kTrackEnd);
  BuildTrack(scene, looks::kPass, kTrackEnd);
  const SoldierParts sentryA = BuildSoldier(scene, {"Sentry A", {-4.0f, 0.0f, 16.0f}, 80.0f});
  const SoldierParts sentryB = BuildSoldier(scene, {"Sentry B", {4.0f, 0.0f, 24.0f}, 80.0f});
  // Up the pass past the board: a missile a second once the player is within 30 m, until the artillery gets it.
  const SoldierParts rocketeer =
      BuildRPGSoldier(scene, {"Rocketeer", {-3.0f, 0.0f, 36.0f}, 80.0f}, level.player, 30.0f, 1.0f, 25.0f);
  // The pass's floor, where the mule wanders.
  scene.Object("Pass Floor").Add<engine::NavMeshBox>([](engine::NavMeshBox& floor) {
    floor.center = {0.0f, 0.0f, 15.0f};
    floor.extents = {6.0f, 0.1f, 15.0f};
  });
  BuildWanderer(scene, "Mule", {3.0f, 0.0f, 8.0f});
  BuildDragSwerve(scene, *level.player.object);
  // A pit across the middle of the road: only a swerve round it gets past.
  BuildPit(scene, 15.0f, 0.0f, 2.0f);
  BuildBurningWreck(scene, {4.5f, 0.0f, 20.5f}, 13.0f, 8.0f);
  // The convoy coming down the pass halts while the player runs by and drives on once it is through.
  Caravan& convoy = BuildConvoy(scene, "Convoy", {{-6.5f, 0.0f, 20.0f}, {-6.5f, 0.0f, 24.0f}, {-6.5f, 0.0f, 28.0f}});
  Call(BuildEventZone(scene, "Convoy Halt", 6.0f), convoy, "PauseCaravanMovement");
  Call(BuildEventZone(scene, "Convoy Clear", 27.0f), convoy, "ResumeCaravanMovement");
  // Before the pit, so that every run of the level takes up the rocket set.
  BuildArmoury(scene, 8.0f, *level.player.arsenal);

  Moment& ambush = BuildEventZone(scene, "Ambush", 3.0f);
  Fire(ambush, *sentryA.effects);
  Fire(ambush, *sentryB.effects);
  Hurt(ambush, level.player, 30.0f);

  Targetable(sentryA, templates);
  Targetable(sentryB, templates);
  Targetable(rocketeer, templates);
  scene.Object("Artillery").Add<ArtilleryCaller>(
      [&templates](ArtilleryCaller& artillery) { artillery.shellTemplate = templates.artilleryShell; });
}

}  // namespace demo
