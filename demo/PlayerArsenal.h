#pragma once
// The player's weapons: a hand bone on each side and the weapon sets of the
// game's PlayerController (not the framework's player root), a rifle set it
// starts with and a "rocket" set, whose launcher it takes up at an armoury
// by the road.

#include "builder/ObjectBuilder.h"

namespace builder {
class SceneBuilder;
}
class PlayerController;

namespace demo {

inline constexpr const char* kRocketSet = "rocket";

// Arms `player`, which must have its animator, with the rifle set.
PlayerController& BuildArsenal(builder::ObjectBuilder& player);
// A zone across the road at `z` that swaps `arsenal` to the rocket set, beside a rack of launchers.
void BuildArmoury(builder::SceneBuilder& scene, float z, PlayerController& arsenal);

}  // namespace demo
