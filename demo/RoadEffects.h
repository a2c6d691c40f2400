#pragma once
// The road's gates and pickups, each a zone (an effector) whose properties
// act on the player running through it: a speed gate and a shrink gate whose
// effects run out, a damage gate, a bobbing shield, a paint gate, a stun
// puddle, a gate that turns the player into a tank for a while, and coins
// that pile up on the player's backpack. Gates span the road, so a swerve
// cannot miss them; coins lie on the road's middle.

#include "engine/core/Ref.h"

namespace builder {
class SceneBuilder;
}
namespace engine {
class SceneObject;
class World;
}  // namespace engine
namespace GameFramework::Effectors {
class StackPoint;
}

namespace demo {

// The tank the tank gate shows in place of the player's look: a hidden child of `player`.
engine::SceneObject& BuildTankModel(engine::SceneObject& player);

void BuildSpeedGate(builder::SceneBuilder& scene, float z);
void BuildShrinkGate(builder::SceneBuilder& scene, float z);
void BuildDamageGate(builder::SceneBuilder& scene, float z);
void BuildShield(builder::SceneBuilder& scene, float z);
void BuildPaintGate(builder::SceneBuilder& scene, float z);
void BuildStunPuddle(builder::SceneBuilder& scene, float z);
void BuildTankGate(builder::SceneBuilder& scene, float z, engine::SceneObject& tank);
void BuildCoin(builder::SceneBuilder& scene, float z, GameFramework::Effectors::StackPoint& backpack);

}  // namespace demo
