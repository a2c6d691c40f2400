// A headless run of the game: 600 frames at 1/60 s, the debug log on the console.

#include "RunLevel.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"

#include <cstdio>

int main() {
  engine::World world;
  engine::Debug::SetConsoleOutput(true);  // the log belongs to the world
  world.AddScene("Run", BuildRunLevel);
  world.LoadScene(0);
  for (int frame = 0; frame < 600; ++frame) world.Step(1.0f / 60.0f);
  const bool won = GameFramework::GameManager::gameEnded;
  std::printf("-- 600 frames played; the level %s\n", won ? "ended" : "is still running");
  return won ? 0 : 1;
}
