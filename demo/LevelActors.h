#pragma once
// The actors of the demo levels: the player (tagged "Player") and the enemy
// soldiers, each an entity with its stock components. The builders return the
// parts that the level data wires into its event lists.

#include "builder/ObjectBuilder.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

class Caravan;

namespace builder {
class SceneBuilder;
}
namespace engine {
class SceneObject;
}
class PlayerController;
namespace GameFramework {
class PlayerController;
namespace Effectors {
class StackPoint;
}
namespace EC {
class AudioComponent;
class Entity;
class FightingComponent;
class LifeComponent;
class VFXComponent;
}  // namespace EC
}  // namespace GameFramework

namespace demo {


// Valid during the level's recipe only.
struct PlayerParts {
  engine::SceneObject* object = nullptr;
  GameFramework::PlayerController* controller = nullptr;
  GameFramework::EC::LifeComponent* life = nullptr;
  GameFramework::EC::AudioComponent* audio = nullptr;
  GameFramework::Effectors::StackPoint* backpack = nullptr;  // where picked-up coins pile
  ::PlayerController* arsenal = nullptr;                     // its weapon sets
};

struct SoldierDef {
  std::string name;
  engine::Vector3 position{0.0f};
  float health = 100.0f;
  // A soldier that stays after death can be revived.
  bool destroyOnDeath = true;
  // A patrol path through these points (the first is where it starts), or none.
  std::vector<engine::Vector3> patrol{};
  bool patrolLooped = false;  // round the closed path; otherwise back and forth
  // A soldier that can take on another in a fight (it needs a patrol to pause).
  bool fights = false;
};

// Valid during the level's recipe only.
struct SoldierParts {
  GameFramework::EC::Entity* entity = nullptr;
  GameFramework::EC::FightingComponent* fighting = nullptr;  // none unless it fights
  GameFramework::EC::LifeComponent* life = nullptr;
  GameFramework::EC::VFXComponent* effects = nullptr;
};

// The player runs the track up to `trackEnd`, its speed ramping up from a
// standstill; its death ends the level as lost. It carries a backpack, a pile
// anchor that sways as the player swerves, and holds a rifle.
PlayerParts BuildPlayer(builder::SceneBuilder& scene, float trackEnd);
// A soldier, a target of the artillery, whose death shows its "Explosion"
// effect; it also has a "MuzzleFlash" effect for when it fires. A patrolling
// soldier walks its path from the start of play. A marker shows its post in
// the editor view.
SoldierParts BuildSoldier(builder::SceneBuilder& scene, const SoldierDef& def);

// A soldier that fires homing missiles, `damage` each on a solid hit, at the
// player every `interval` seconds while it is within `range`; once it or the
// player is dead, it fires no more.
SoldierParts BuildRPGSoldier(builder::SceneBuilder& scene, const SoldierDef& def, const PlayerParts& player,
                             float range, float interval, float damage);
// Trucks driving in a column down the pass (towards the player's start) from
// `positions`, moved together by the returned caravan.
Caravan& BuildConvoy(builder::SceneBuilder& scene, const std::string& name,
                     const std::vector<engine::Vector3>& positions);

// A pickup floating up and down and spinning where it lies; the caller makes it a zone.
builder::ObjectBuilder BuildBobbingPickup(builder::SceneBuilder& scene, const std::string& name,
                                          const engine::Vector3& position, const engine::Color& color);
// An object that glides, step after step, to random walkable points around it.
void BuildWanderer(builder::SceneBuilder& scene, const std::string& name, const engine::Vector3& position);

}  // namespace demo
