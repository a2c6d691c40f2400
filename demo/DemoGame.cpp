#include "demo/DemoGame.h"

#include "demo/LevelFiles.h"
#include "demo/Levels.h"
#include "engine/scene/World.h"
#include "engine/serialization/SceneFiles.h"

#include <filesystem>

namespace demo {

void SetUpDemo(engine::World& world, const std::string& levelDirectory) {
  const LevelTemplates templates = BuildLevelTemplates(world);
  if (levelDirectory.empty()) {
    world.AddScene("Level 1", [templates](engine::World& w) { BuildLevel1(w, templates); });
    world.AddScene("Level 2", BuildLevel2);
    world.AddScene("Level 3", [templates](engine::World& w) { BuildLevel3(w, templates); });
  } else {
    for (int level = 1; level <= LevelFiles::kLevelCount; ++level) {
      const std::filesystem::path file = std::filesystem::path(levelDirectory) / LevelFiles::FileName(level);
      engine::SceneFiles::AddToBuildList(world, file.string(), "Level " + std::to_string(level));
    }
  }
  world.LoadScene(0);
}

void SetUpDemoLevel(engine::World& world, const std::string& levelFile) {
  BuildLevelTemplates(world);
  engine::SceneFiles::AddToBuildList(world, levelFile);
  world.LoadScene(0);
}

}  // namespace demo
