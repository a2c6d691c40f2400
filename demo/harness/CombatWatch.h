#pragma once
// Reports the fights of a level as the player meets them, once per frame:
// each missile a rocketeer fires and the moment it closes in on the player,
// a burning zone's drain on and off with the health it took in between (its
// ticks are summed here rather than reported as hits), and a caravan halting
// and driving on. None of these raise events of their own, so it compares
// their state with the last frame's; it finds them once per level.

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class Caravan;
class OvertimeDamager;
class RPGMissile;
class RPGSoldier;

namespace engine {
class SceneObject;
class World;
}  // namespace engine
namespace GameFramework::EC {
class LifeComponent;
}

namespace demo {

class CombatWatch {
 public:
  using LineSink = std::function<void(const std::string&)>;

  explicit CombatWatch(LineSink report) : report_(std::move(report)) {}

  // Finds the level's rocketeers, burning zones, caravans and player.
  void Watch(engine::World& world);
  void AfterFrame();
  // True when `damage` to `life` is this frame's tick of a burning zone that
  // is on: it is added to that zone's total instead of being a hit.
  bool TakeDrainTick(const GameFramework::EC::LifeComponent& life, float damage);

 private:
  struct Launcher {
    engine::Ref<RPGSoldier> soldier;
    float lastTimer = 0.0f;
  };
  struct Missile {
    engine::Ref<RPGMissile> missile;
    std::string shooter;
    bool closeReported = false;
  };
  struct Burn {
    engine::Ref<OvertimeDamager> damager;
    bool on = false;
    float drained = 0.0f;
  };
  struct Convoy {
    engine::Ref<Caravan> caravan;
    int moving = -1;  // trucks moving at the last frame; unknown before the first
  };

  void ReportShots();
  void ReportMissiles();
  void ReportBurns();
  void ReportConvoys();
  void TrackNewMissiles(const std::string& shooter);

  LineSink report_;
  engine::World* world_ = nullptr;
  engine::Ref<engine::SceneObject> player_;
  std::vector<Launcher> launchers_;
  std::vector<Missile> missiles_;
  std::vector<Burn> burns_;
  std::vector<Convoy> convoys_;
};

}  // namespace demo
