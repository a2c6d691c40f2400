#include "demo/harness/PreviewDemo.h"

#include "demo/DemoGame.h"
#include "demo/harness/HeadlessDemo.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"

namespace demo {

namespace {
// Sets the demo up on its preview scene; the world's input source is the scripted input returned.
engine::ScriptedInput& SetUpPreview(engine::World& world) {
  SetUpDemo(world, kPreviewScene);
  return world.Input().SetSource<engine::ScriptedInput>();
}
}  // namespace

PreviewDemo::PreviewDemo(engine::World& world, LineSink status, LineSink moves)
    : world_(world), observer_(world, std::move(status)), player_(SetUpPreview(world), observer_, std::move(moves)) {}

int PreviewDemo::Run() {
  int frames = 0;
  while (!Done() && frames < kFrameCap) {
    world_.Step(HeadlessDemo::kFrameSeconds);
    observer_.AfterFrame();
    player_.AfterFrame();
    ++frames;
  }
  return frames;
}

}  // namespace demo
