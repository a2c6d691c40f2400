#pragma once
// The demo's build scenes, one recipe per level. Every level has the screens,
// the player (running forward, its speed ramping up), the music manager, a
// main camera following the player, taps through its ray, a few soldiers and
// the cues of its script; build scene 0 also holds the persistent
// game-manager object.
//
//   Level 1: the road's gates and pickups: a speed gate, a shrink gate,
//            coins piling on the backpack, a damage gate, a bobbing shield, a
//            paint gate, a stun puddle and a tank gate; the gunner hits the
//            player; an artillery strike kills two soldiers and ends the level
//            after a delay, with the kills counted up on the level-complete
//            screen. A drag swerves the player sideways.
//   Level 2: the scout and the sergeant patrol (a loop, and back and forth)
//            and fight once in a skirmish (a hit and a kill); a field medic
//            revives the dead sergeant; swipes turn the player by quarter
//            turns; the run ends on the reward-multiplier board and the
//            treasure screen comes first.
//   Level 3: a mule wanders the walkable floor; an ambush kills the player;
//            after a retry, return fire (a tap on its crate) kills the
//            sentries and the run ends on the board.

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace demo {

// The templates the levels copy from. They belong to no scene, so they are
// made once for the run rather than by a recipe that runs on every load.
struct LevelTemplates {
  engine::Ref<engine::SceneObject> rewardMultiplierBoard;
};

LevelTemplates BuildLevelTemplates(engine::World& world);

void BuildLevel1(engine::World& world, const LevelTemplates& templates);
void BuildLevel2(engine::World& world);
void BuildLevel3(engine::World& world);

}  // namespace demo
