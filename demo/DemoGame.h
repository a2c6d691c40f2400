#pragma once
// The demo game: three levels on the game flow, with the persistent
// game-manager object in build scene 0. Any front end (the headless runner,
// a desktop window) sets it up on its world and then steps the world.

#include <string>

namespace engine {
class World;
}

namespace demo {

// Makes the levels' templates, adds the build scenes and requests build
// scene 0 for the first frame. The levels are the C++ recipes, or, with
// `levelDirectory`, the level files in it (LevelFiles).
void SetUpDemo(engine::World& world, const std::string& levelDirectory = {});
// The same with one level file as the whole build list: a level opened on its own.
void SetUpDemoLevel(engine::World& world, const std::string& levelFile);

}  // namespace demo
