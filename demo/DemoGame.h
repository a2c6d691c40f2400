#pragma once
// The demo game: three levels on the game flow, with the persistent
// game-manager object in build scene 0, and the preview scene after them.
// Any front end (the headless runner, a desktop window) sets it up on its
// world and then steps the world.

#include <string>

namespace engine {
class World;
}

namespace demo {

// The build index of the preview scene, right after the levels.
inline constexpr int kPreviewScene = 3;

// Makes the levels' templates, adds the build scenes and requests build
// scene `start` for the first frame: 0, where the game starts, unless a
// front end shows the preview alone. The levels are the C++ recipes, or,
// with `levelDirectory`, the level files in it (LevelFiles).
void SetUpDemo(engine::World& world, int start = 0, const std::string& levelDirectory = {});
// One level file as the whole build list: a level opened on its own.
void SetUpDemoLevel(engine::World& world, const std::string& levelFile);

// From a level, loads the preview scene; from the preview, the first level
// again, through the level manager when the game has one.
void TogglePreview(engine::World& world);

}  // namespace demo
