#pragma once
// Sits on targets that the player's artillery can hit and counts every hit in
// one program-wide kill count, shown on the level-complete screen.

#include "engine/scene/Component.h"

class ArtilleryHitComponent final : public engine::Component {
 public:
  // Artillery hits counted over all targets since the program started; never
  // reset between levels.
  static inline int DestroyedEnemies = 0;
};
