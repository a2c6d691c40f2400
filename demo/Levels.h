#pragma once
// The demo's build scenes, one recipe per level. Every level has the screens,
// the player (running forward, its speed ramping up), the music manager, a
// main camera following the player, taps through its ray, a few soldiers, the
// zones of its road and markers at its spawn points for the editor view;
// build scene 0 also holds the persistent game-manager object.
//
//   Level 1: the start gate hands the controls from swipes to the drag
//            swerve; effector gates and pickups (speed, damage, shrink, paint,
//            stun, spikes, shield, tank, coins piling on the backpack), speed
//            and size pads, a pit beside the road, a barrier on its middle
//            that only a swerve gets round, a wall past the checkpoint, a stun
//            bar; zones where the gunner fires at the player and where the
//            artillery strikes the soldiers; the finish line ends it won,
//            with the kills counted up on the level-complete screen.
//   Level 2: the scout and the sergeant patrol (a loop, and back and forth)
//            and fight once where the player passes (a hit and a kill); a
//            field hospital further on revives the dead sergeant; swipes turn
//            the player by quarter turns; crate piles from the pile builder
//            stand on the right of the road; the run ends on the
//            reward-multiplier board and the treasure screen comes first.
//   Level 3: a mule wanders the walkable floor; an ambush hurts the player;
//            an armoury swaps the player's rifle for the rocket set; a
//            convoy of trucks halts as the player comes by and drives on once
//            it is through; a pit across the middle of the road loses the run
//            unless a swerve takes the player round it; a burning wreck
//            drains the player's health while it runs through the fire's
//            reach; a rocketeer up the pass fires a homing missile a second
//            while the player is within range, enough to wear it down to 0;
//            reticles frame the soldiers ahead, and a tap on one calls an
//            artillery shell whose hit kills it and counts; the run ends on
//            the board.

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
  engine::Ref<engine::SceneObject> artilleryShell;
  engine::Ref<engine::SceneObject> reticle;
};

LevelTemplates BuildLevelTemplates(engine::World& world);

void BuildLevel1(engine::World& world, const LevelTemplates& templates);
void BuildLevel2(engine::World& world);
void BuildLevel3(engine::World& world, const LevelTemplates& templates);

}  // namespace demo
