#include "demo/DemoGame.h"

#include "demo/GameManagerObject.h"
#include "demo/Levels.h"
#include "demo/PreviewScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

namespace demo {

static_assert(kPreviewScene == kLevelCount, "the preview scene comes right after the levels");

void SetUpDemo(engine::World& world, int start) {
  const LevelTemplates templates = BuildLevelTemplates(world);
  world.AddScene("Level 1", [templates](engine::World& w) { BuildLevel1(w, templates); });
  world.AddScene("Level 2", BuildLevel2);
  world.AddScene("Level 3", [templates](engine::World& w) { BuildLevel3(w, templates); });
  world.AddScene(kPreviewSceneName, BuildPreview);
  world.LoadScene(start);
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
