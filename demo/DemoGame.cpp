#include "demo/DemoGame.h"

#include "demo/Levels.h"
#include "engine/scene/World.h"

namespace demo {

void SetUpDemo(engine::World& world) {
  world.AddScene("Level 1", BuildLevel1);
  world.AddScene("Level 2", BuildLevel2);
  world.AddScene("Level 3", BuildLevel3);
  world.LoadScene(0);
}

}  // namespace demo
