#include "demo/DemoGame.h"

#include "demo/Levels.h"
#include "engine/scene/World.h"

namespace demo {

void SetUpDemo(engine::World& world) {
  const LevelTemplates templates = BuildLevelTemplates(world);
  world.AddScene("Level 1", [templates](engine::World& w) { BuildLevel1(w, templates); });
  world.AddScene("Level 2", BuildLevel2);
  world.AddScene("Level 3", [templates](engine::World& w) { BuildLevel3(w, templates); });
  world.LoadScene(0);
}

}  // namespace demo
