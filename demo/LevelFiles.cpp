/*
 * Runs the level recipes one after another, each in a world of its own, and writes every result to
 * a JSON file. The templates are made first because recipes refer to them, and the activation
 * batch opens before the recipe. Warnings are appended to the caller's list, which is not cleared.
 */
#include "demo/LevelFiles.h"

#include "demo/GameManagerObject.h"
#include "demo/Levels.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"
#include "engine/serialization/SceneWriter.h"

#include <filesystem>
#include <functional>

namespace demo {

namespace {
void BuildLevel(int level, engine::World& world, const LevelTemplates& templates) {
  if (level == 1) BuildLevel1(world, templates);
  if (level == 2) BuildLevel2(world);
  if (level == 3) BuildLevel3(world, templates);
}
}  // namespace

std::string LevelFiles::KeptDirectory() { return DEMO_LEVELS_DIR; }

std::string LevelFiles::FileName(int level) { return "level" + std::to_string(level) + ".json"; }

bool LevelFiles::Export(const std::string& directory, std::vector<std::string>& warnings) {
  std::error_code failure;
  std::filesystem::create_directories(directory, failure);
  bool written = true;
  for (int level = 1; level <= kLevelCount; ++level) {
    engine::World world;
    const LevelTemplates templates = BuildLevelTemplates(world);
    // Held open: the file holds what the recipe set, not what the hooks made of it.
    world.BeginActivationBatch();
    BuildLevel(level, world, templates);
    engine::SceneWriter writer(world);
    // The templates live in the same world as the level, so they are excluded before writing.
    for (const auto& kept : {templates.rewardMultiplierBoard, templates.artilleryShell, templates.reticle}) {
      writer.KeepOut(*kept);
    }
    const std::string path = (std::filesystem::path(directory) / FileName(level)).string();
    // WriteFile stands first: after one failed level the remaining files are still written.
    written = writer.WriteFile("Level " + std::to_string(level), path) && written;
    for (const std::string& warning : writer.Warnings()) warnings.push_back(path + ": " + warning);
  }
  return written;
}

}  // namespace demo
