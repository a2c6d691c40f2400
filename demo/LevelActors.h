#pragma once
// The actors of the demo levels: the player (tagged "Player") and the enemy
// soldiers, each an entity with its stock components. The builders return the
// parts that the level data wires into its event lists.

#include "engine/Math.h"

#include <string>

namespace engine {
class SceneObject;
}
namespace GameFramework {
class PlayerController;
namespace EC {
class AudioComponent;
class LifeComponent;
class VFXComponent;
}  // namespace EC
}  // namespace GameFramework

namespace demo {

class KillCounter;
class SceneBuilder;

// Valid during the level's recipe only.
struct PlayerParts {
  GameFramework::PlayerController* controller = nullptr;
  GameFramework::EC::LifeComponent* life = nullptr;
  GameFramework::EC::AudioComponent* audio = nullptr;
};

struct SoldierDef {
  std::string name;
  engine::Vector3 position{0.0f};
  float health = 100.0f;
  // A soldier that stays after death can be revived.
  bool destroyOnDeath = true;
};

// Valid during the level's recipe only.
struct SoldierParts {
  GameFramework::EC::LifeComponent* life = nullptr;
  GameFramework::EC::VFXComponent* effects = nullptr;
};

// The player runs the track up to `trackEnd`; its death ends the level as lost.
PlayerParts BuildPlayer(SceneBuilder& scene, float trackEnd);
// A soldier whose death is counted by `kills` and shows its "Explosion" effect;
// it also has a "MuzzleFlash" effect for when it fires.
SoldierParts BuildSoldier(SceneBuilder& scene, KillCounter& kills, const SoldierDef& def);

}  // namespace demo
