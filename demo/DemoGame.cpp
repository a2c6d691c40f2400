/*
 * Fills the world's build list and requests the first scene to load. The order in which scenes are
 * added gives their build indices, which the loads here rely on. The levels come either from
 * recipes in code or from level files, while the preview is built in code either way.
 */
#include "demo/DemoGame.h"

#include "builder/SceneBuilder.h"
#include "demo/GameManagerObject.h"
#include "demo/LevelFiles.h"
#include "demo/Levels.h"
#include "demo/PreviewScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/serialization/SceneFiles.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

#include <filesystem>

namespace demo {

// SetUpDemo adds the levels at indices 0 to 2, so the preview lands on 3; a fourth level would
// push it to 4 and TogglePreview would load the wrong scene.
static_assert(kPreviewScene == kLevelCount, "the preview scene comes right after the levels");

void SetUpDemo(engine::World& world, int start, const std::string& levelDirectory) {
  const LevelTemplates templates = BuildLevelTemplates(world);
  if (levelDirectory.empty()) {
    // The recipe holds its own copy of the templates, since it runs when the scene loads, after
    // this function has returned.
    world.AddScene("Level 1", [templates](engine::World& w) { BuildLevel1(w, templates); });
    world.AddScene("Level 2", BuildLevel2);
    world.AddScene("Level 3", [templates](engine::World& w) { BuildLevel3(w, templates); });
  } else {
    for (int level = 1; level <= kLevelCount; ++level) {
      const std::filesystem::path file = std::filesystem::path(levelDirectory) / LevelFiles::FileName(level);
      engine::SceneFiles::AddToBuildList(world, file.string(), "Level " + std::to_string(level));
    }
  }
  world.AddScene(kPreviewSceneName, BuildPreview);
  world.LoadScene(start);
}

void SetUpDemoLevel(engine::World& world, const std::string& levelFile) {
  const LevelTemplates templates = BuildLevelTemplates(world);
  engine::SceneFiles::AddToBuildList(world, levelFile);
  // Only the first level makes the game manager, which the others find kept from it;
  // the first level's own copy then gives way to this one.
  {
    builder::SceneBuilder scene(world);
    BuildGameManagerObject(scene, templates.rewardMultiplierBoard);
  }
  world.LoadScene(0);
}

void TogglePreview(engine::World& world) {
  if (engine::SceneManager::GetActiveScene().buildIndex != kPreviewScene) {
    world.LoadScene(kPreviewScene);
  } else if (GameFramework::LevelManager* level = GameFramework::GameManager::Level()) {
    level->Load(0, true);
  } else {
    world.LoadScene(0);
  }
}

}  // namespace demo
