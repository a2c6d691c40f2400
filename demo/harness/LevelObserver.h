#pragma once
// Reports the events of the demo's road, one line each, without taking part in
// the game: every level loaded, its menu freezing the game, the start, the
// menu giving way to play, the end (won or lost, by the end screen it shows),
// next level, retry, pause and resume; and what happens to the level's
// entities: hits, fights, deaths (the static death event), revivals,
// artillery hits with the kill count, missile hits, and effects played out;
// what the road's gates and pickups do to the player (PlayerEffectWatch); the
// player's weapon set swapped (ArsenalWatch); the zones, pads, hazards and
// checkpoint the player meets (ZoneWatch); and the missiles fired, burning
// zones and caravans (CombatWatch). It hears the engine's scene-loaded event, the game
// manager's onGameStart and the
// entities' events; the screens and the game-state flags it reads once per
// frame, in AfterFrame. Every line ends with where the player is, when the
// level has one: "...; player at (x, y, z)".

#include "demo/harness/ArsenalWatch.h"
#include "demo/harness/CombatWatch.h"
#include "demo/harness/PlayerEffectWatch.h"
#include "demo/harness/ZoneWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "ui/GameCanvas.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine
namespace GameFramework::EC {
class Entity;
class LifeComponent;
}  // namespace GameFramework::EC

namespace demo {

class LevelObserver {
 public:
  using LineSink = std::function<void(const std::string&)>;
  // What a status line's player position follows.
  static constexpr const char* kPlayerAt = "; player at ";

  LevelObserver(engine::World& world, LineSink report);
  LevelObserver(const LevelObserver&) = delete;
  LevelObserver& operator=(const LevelObserver&) = delete;

  // Reads the screens and flags after a frame of the world.
  void AfterFrame();

 private:
  void Report(const std::string& text) const;
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void OnGameStart();
  void OnAnyEntityDie(GameFramework::EC::Entity* dead, engine::SceneObject* deathCauser);
  void WatchLevelObjects();
  void WatchEntities();
  void ReportHit(const engine::Ref<GameFramework::EC::LifeComponent>& life, float damage);
  void WatchEffects();
  void WatchArtillery();
  void WatchMissiles();
  bool Shown(GameFramework::UI::GameCanvas kind) const;
  std::string EndScreen() const;
  std::string LevelName(int buildIndex) const;

  engine::World& world_;
  LineSink report_;
  engine::ScopedConnection sceneLoaded_;
  engine::ScopedConnection gameStarted_;
  engine::ScopedConnection anyEntityDied_;
  std::vector<engine::ScopedConnection> levelConnections_;  // dropped at every load
  PlayerEffectWatch playerEffects_;
  ArsenalWatch arsenal_;
  ZoneWatch zones_;
  CombatWatch combat_;
  int levelIndex_ = -1;
  bool startedSinceLoad_ = false;
  bool menuReported_ = false;
  bool playReported_ = false;
  bool ended_ = false;
  bool pauseShown_ = false;
};

}  // namespace demo
