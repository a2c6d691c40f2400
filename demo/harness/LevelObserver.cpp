/*
 * Turns a level's events and screen changes into report lines. Events that outlast a level are
 * subscribed to once in the constructor, while those of level objects are hooked up again after
 * each load by WatchLevelObjects. What has no event here, such as screens and pauses, is polled in
 * AfterFrame against flags from earlier frames. Lines from the helper watchers pass through Report
 * as well, so they carry the player's position like the rest.
 */
#include "demo/harness/LevelObserver.h"

#include "ec/Entity.h"
#include "ec/FightingComponent.h"
#include "ec/LifeComponent.h"
#include "ec/VFXComponent.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "game/ArtilleryHitComponent.h"
#include "game/RPGMissile.h"
#include "game/RPGSoldier.h"
#include "ui/UIManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace demo {

namespace {

using GameFramework::GameManager;
using GameFramework::EC::LifeComponent;
using GameFramework::UI::GameCanvas;

// The shortest text that reads back as the same number ("15", "0.5").
std::string Number(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Health to a tenth, in the shortest text ("70", "38.1"): a burning zone's drain leaves fractions.
std::string HealthText(float value) { return Number(std::round(value * 10.0f) / 10.0f + 0.0f); }

// To a tenth, and a value that rounds to zero reads "0.0", never "-0.0".
double Tenths(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0 + 0.0; }

// A position to a tenth of a unit, "(0.0, 0.0, 12.5)".
std::string Place(const engine::Vector3& position) {
  char text[64];
  // Rounding beforehand settles the sign: -0.04 rounds to -0.0, and adding 0.0 makes that 0.0,
  // where printf alone would write "-0.0".
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", Tenths(position.x), Tenths(position.y), Tenths(position.z));
  return text;
}

}  // namespace

// The callbacks hold this object's address, so the observer has to stay where it was built for as
// long as they can be called.
LevelObserver::LevelObserver(engine::World& world, LineSink report)
    : world_(world), report_(std::move(report)), playerEffects_([this](const std::string& line) { Report(line); }),
      arsenal_([this](const std::string& line) { Report(line); }),
      zones_([this](const std::string& line) { Report(line); }),
      combat_([this](const std::string& line) { Report(line); }) {
  sceneLoaded_ = world_.SceneLoaded().Subscribe(*this, &LevelObserver::OnSceneLoaded);
  // These two events are static and belong to no level, so one subscription serves the whole run.
  gameStarted_ = GameManager::onGameStart.Subscribe([this] { OnGameStart(); });
  anyEntityDied_ = LifeComponent::onAnyEntityDieDelegate.Subscribe(
      [this](GameFramework::EC::Entity* dead, engine::SceneObject* causer) { OnAnyEntityDie(dead, causer); });
}

void LevelObserver::Report(const std::string& text) const {
  // Looked up for each line, because a level load can replace the player. With no player in the
  // world, the text goes out without a position.
  const engine::SceneObject* player = world_.FindWithTag("Player");
  report_(player ? text + kPlayerAt + Place(player->GetTransform().Position()) : text);
}

// Build indices start at 0 and the names at 1, so index 0 is "Level 1".
std::string LevelObserver::LevelName(int buildIndex) const { return "Level " + std::to_string(buildIndex + 1); }

// Compares the new level with the one still stored, then overwrites it. From index 2, a load of
// index 0 after play gives "next: Level 3 -> Level 1 (back to the first level)", while a load of
// index 2 gives "retry: Level 3". A load before any start, such as the first, gives only the
// "level loaded" line.
void LevelObserver::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode /*mode*/) {
  // A load after play is the player leaving the level: the same one again, or another.
  if (startedSinceLoad_) {
    if (scene.buildIndex == levelIndex_) {
      Report("retry: " + LevelName(scene.buildIndex));
    } else {
      const bool looped = scene.buildIndex < levelIndex_;
      Report("next: " + LevelName(levelIndex_) + " -> " + LevelName(scene.buildIndex) +
              (looped ? " (back to the first level)" : ""));
    }
  }
  // The old index has served its purpose above and can go now. Clearing the flags lets the menu,
  // play and pause lines be written again for this level.
  levelIndex_ = scene.buildIndex;
  startedSinceLoad_ = false;
  menuReported_ = false;
  playReported_ = false;
  pauseShown_ = false;
  Report("level loaded: build index " + std::to_string(scene.buildIndex) + " (" + scene.name + ")");
  WatchLevelObjects();
}

void LevelObserver::OnGameStart() {
  // Tells the next OnSceneLoaded that this level was really played, which is what makes that load
  // a retry or a next.
  startedSinceLoad_ = true;
  Report("started: " + LevelName(levelIndex_));
}

void LevelObserver::OnAnyEntityDie(GameFramework::EC::Entity* dead, engine::SceneObject* /*deathCauser*/) {
  // The event may come without an entity, and the death is still reported then.
  Report((dead ? dead->Owner().Name() : std::string("an entity")) + " died (any-entity death event)");
}

void LevelObserver::WatchLevelObjects() {
  // Drops the subscriptions to the previous level's objects before new ones are added, so the list
  // does not grow from load to load.
  levelConnections_.clear();
  WatchEntities();
  WatchArtillery();
  WatchMissiles();
  WatchEffects();
  playerEffects_.Watch(world_);
  arsenal_.Watch(world_);
  zones_.Watch(world_);
  combat_.Watch(world_);
}

// Subscribes to the life and fighting events of what is in the level at this moment; entities
// spawned later are not covered. The callbacks hold a Ref instead of a bare pointer and check it
// when called, since the component may be gone by then.
void LevelObserver::WatchEntities() {
  for (LifeComponent* life : world_.FindObjectsOfType<LifeComponent>()) {
    const engine::Ref<LifeComponent> ref(life);
    levelConnections_.emplace_back(life->onTakeDamageDelegate.Subscribe(
        [this, ref](float damage, bool, GameFramework::EC::DamageObjects) { ReportHit(ref, damage); }));
    levelConnections_.emplace_back(life->onReviveDelegate.Subscribe([this, ref] {
      if (const LifeComponent* revived = ref.Get()) {
        Report(revived->Owner().Name() + " revived with " + Number(revived->Health()) + " health");
      }
    }));
  }
  for (GameFramework::EC::FightingComponent* fighter : world_.FindObjectsOfType<GameFramework::EC::FightingComponent>()) {
    const engine::Ref<GameFramework::EC::FightingComponent> ref(fighter);
    levelConnections_.emplace_back(fighter->onStartFightingDelegate.Subscribe([this, ref] {
      const GameFramework::EC::FightingComponent* live = ref.Get();
      const GameFramework::EC::Entity* opponent = live ? live->FightingEntity() : nullptr;
      // The line needs both names, so a fight whose opponent is already unset goes unreported.
      if (live && opponent) Report(live->Owner().Name() + " fights " + opponent->Owner().Name());
    }));
    levelConnections_.emplace_back(fighter->onStopFightingDelegate.Subscribe([this, ref] {
      if (const GameFramework::EC::FightingComponent* live = ref.Get()) Report(live->Owner().Name() + " stops fighting");
    }));
  }
}

void LevelObserver::ReportHit(const engine::Ref<LifeComponent>& life, float damage) {
  const LifeComponent* hit = life.Get();
  // TakeDrainTick also adds the damage to its zone's total, so it must be called just once per
  // hit. A tick it accepts is not reported here, which keeps a burning zone from writing a line
  // per frame.
  if (hit && !combat_.TakeDrainTick(*hit, damage)) {
    Report(hit->Owner().Name() + " hit: " + Number(damage) + " damage, " + HealthText(hit->Health()) + " health left");
  }
}

void LevelObserver::WatchEffects() {
  for (GameFramework::EC::VFXComponent* effects : world_.FindObjectsOfType<GameFramework::EC::VFXComponent>()) {
    // Copied into the callback, so that naming the owner later does not depend on the component
    // still being there.
    const std::string owner = effects->Owner().Name();
    for (const GameFramework::EC::VFXData& data : effects->vFXDataOfThisEntity) {
      engine::SceneObject* effect = data.vFXFile.Get();
      engine::ParticleSystem* system = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
      // An entry with no effect object, or one without a particle system on that object, has no
      // end to listen for.
      if (!system) continue;
      levelConnections_.emplace_back(system->Stopped().Subscribe([this, owner](engine::ParticleSystem& stopped) {
        Report("effect " + stopped.Owner().Name() + " of " + owner + " played out");
      }));
    }
  }
}

void LevelObserver::WatchArtillery() {
  for (ArtilleryHitComponent* target : world_.FindObjectsOfType<ArtilleryHitComponent>()) {
    // The target's own list, which goes with it.
    target->onArtillaryCollision.AddListener([this, name = target->Owner().Name()] {
      // The count is a static shared by all targets, read as it stands when the listener runs.
      Report("artillery hit " + name + ": kill count " + std::to_string(ArtilleryHitComponent::DestroyedEnemies));
    });
  }
}

void LevelObserver::WatchMissiles() {
  for (RPGSoldier* soldier : world_.FindObjectsOfType<RPGSoldier>()) {
    engine::SceneObject* shot = soldier->missileTemplate.Get();
    RPGMissile* missile = shot ? shot->GetComponent<RPGMissile>() : nullptr;
    // A soldier without a missile template, or with one that has no RPGMissile, is passed over,
    // and so its hits get no line.
    if (!missile) continue;
    // On the template, so that every missile fired carries the call.
    missile->onCollision.AddListener([this, name = soldier->Owner().Name()] { Report("missile of " + name + " hit the player"); });
  }
}

// Any missing link on the way from level to UI to canvas means not shown, so this can be asked
// before a level is fully set up. Only the canvas's own active flag is looked at, not its
// parents'.
bool LevelObserver::Shown(GameCanvas kind) const {
  const GameFramework::LevelManager* level = GameManager::Level();
  const GameFramework::UI::UIManager* ui = level ? level->UI() : nullptr;
  const engine::SceneObject* canvas = ui ? ui->CanvasOf(kind) : nullptr;
  return canvas && canvas->ActiveSelf();
}

std::string LevelObserver::EndScreen() const {
  // The order decides when several screens are up at once: game over comes before treasure, and
  // treasure before level complete.
  if (Shown(GameCanvas::GameOver)) return "lost, game-over screen";
  if (Shown(GameCanvas::Treasure)) return "won, treasure screen";
  if (Shown(GameCanvas::LevelComplete)) return "won, level-complete screen";
  return "no end screen";
}

void LevelObserver::AfterFrame() {
  // The watchers report before the screens are looked at, so a missile closing in is written ahead
  // of an "ended" line from the same frame.
  zones_.AfterFrame();
  playerEffects_.AfterFrame();
  combat_.AfterFrame();
  arsenal_.AfterFrame();
  // The menu must be up and the game paused together, as the line claims that time is frozen. The
  // flag then holds it to one line per load.
  if (!menuReported_ && Shown(GameCanvas::Menu) && GameManager::isPaused) {
    menuReported_ = true;
    Report("menu up: " + LevelName(levelIndex_) + ", game time frozen");
  }
  if (!playReported_ && Shown(GameCanvas::HUD)) {
    playReported_ = true;
    Report("playing: menu gone, HUD up");
  }
  // Reported only on the frame where gameEnded turns true. ended_ follows it back to false as
  // well, which readies the line for the next ending.
  if (GameManager::gameEnded && !ended_) Report("ended: " + EndScreen());
  ended_ = GameManager::gameEnded;
  const bool pauseShown = Shown(GameCanvas::Pause);
  if (pauseShown && !pauseShown_) Report("paused: pause screen up");
  // Leaving the level from the pause screen hides it too, without resuming.
  if (!pauseShown && pauseShown_ && !GameManager::isPaused) Report("resumed: pause screen closed");
  // Stored after both comparisons, which need the previous frame's value to tell opening from
  // closing.
  pauseShown_ = pauseShown;
}

}  // namespace demo
