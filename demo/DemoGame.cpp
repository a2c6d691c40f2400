#include "demo/DemoGame.h"

#include "demo/SampleScene.h"
#include "engine/World.h"

namespace demo {

void SetUpDemo(engine::World& world) {
  world.AddScene("Sample", BuildSampleScene);
  world.LoadScene(0);
}

}  // namespace demo
