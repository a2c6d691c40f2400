#pragma once
// Sits on targets that the player's artillery can hit and counts every hit in
// one kill count of the run, shown on the level-complete screen.

#include "engine/scene/Component.h"
#include "engine/scene/WorldValue.h"

class ArtilleryHitComponent final : public engine::Component {
  // The game state of a run, kept by its world.
  struct RunState {
    int destroyedEnemies = 0;
  };

 public:
  // Artillery hits counted over all targets since the run started; never
  // reset between levels.
  static constexpr engine::WorldValue<&RunState::destroyedEnemies> DestroyedEnemies{};
};
