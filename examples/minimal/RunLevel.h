#pragma once
// The game's one scene: the game manager, a path, a player that runs along it
// and the finish line across its end.

namespace engine {
class World;
}

void BuildRunLevel(engine::World& world);
