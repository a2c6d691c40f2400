// The headless demo runner: loads build scene 0 and steps the world at a fixed
// frame rate, printing the debug log as it goes.

#include "demo/DemoGame.h"
#include "engine/Debug.h"
#include "engine/World.h"

#include <cstdio>

int main() {
  engine::Debug::SetConsoleOutput(true);
  engine::World world;
  demo::SetUpDemo(world);
  constexpr int kFrames = 240;
  for (int frame = 1; frame <= kFrames; ++frame) {
    world.Step(1.0f / 60.0f);
    if (frame % 60 == 0) std::printf("-- frame %d, %zu objects\n", frame, world.ObjectCount());
  }
  return 0;
}
