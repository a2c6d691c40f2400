#pragma once
// The demo game: three levels on the game flow, with the persistent
// game-manager object in build scene 0. Any front end (the headless runner,
// a desktop window) sets it up on its world and then steps the world.

namespace engine {
class World;
}

namespace demo {

// Makes the levels' templates, adds the build scenes and requests build
// scene 0 for the first frame.
void SetUpDemo(engine::World& world);

}  // namespace demo
