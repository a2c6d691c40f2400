#pragma once
// The demo's build list, shared by the headless runner and the windowed player.

namespace engine {
class World;
}

namespace demo {

// Adds the demo's scenes to the build list and requests build scene 0.
void SetUpDemo(engine::World& world);

}  // namespace demo
