#pragma once
// Scene files in the build list. An entry made from a file reads and checks
// the file when its load starts, before the current scene goes: a file that
// does not read cleanly logs its errors and the current scene stays. A clean
// one is built inside the load's activation batch, exactly as a recipe.

#include <string>

namespace engine {

class World;

class SceneFiles {
 public:
  // Adds the file at `path` to the build list, named `name` (the file's
  // scene name when empty, read now; the path when it has none).
  static void AddToBuildList(World& world, const std::string& path, std::string name = {});
  // Reads, checks and builds the file into `world` outside any scene load.
  // False (errors logged, nothing built) when it does not read cleanly.
  static bool Load(World& world, const std::string& path);
};

}  // namespace engine
