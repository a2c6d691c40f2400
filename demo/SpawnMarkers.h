#pragma once
// Markers that the editor view draws where a level's actors spawn: a ring
// and a cross at the player's start, a blue ring where a checkpoint puts the
// player back, a square at each enemy's post. They lie flat on the ground and
// are nothing but gizmos: the game never sees them.

#include "engine/core/Math.h"

#include <string>

namespace builder {
class ObjectBuilder;
class SceneBuilder;
}  // namespace builder

namespace demo {

enum class SpawnKind { Player, Respawn, Enemy };

// A marker object "Spawn: <name>" at `position`.
void MarkSpawn(builder::SceneBuilder& scene, const std::string& name, const engine::Vector3& position, SpawnKind kind);
// The marker's gizmos on an object of the level that stands at the spawn point itself.
void MarkSpawnOn(builder::ObjectBuilder& point, SpawnKind kind);

}  // namespace demo
