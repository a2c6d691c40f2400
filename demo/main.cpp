// The headless demo runner: the demo game played from build scene 0 by the
// scripted player (or by a recorded session given with --replay <file>), at
// 1/60 s per frame, printing the debug log and one status line per level
// event as it goes.

#include "demo/DemoGame.h"
#include "demo/HeadlessDemo.h"
#include "demo/LevelObserver.h"
#include "engine/Debug.h"
#include "engine/InputRecording.h"
#include "engine/InputSystem.h"
#include "engine/ScriptedInput.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace {

// Frames a replay runs on after its last input, so that what it started plays out.
constexpr int kReplayTail = 180;

std::function<void(const std::string&)> Printer(const char* tag) {
  return [tag](const std::string& line) {
    std::printf("[%s] frame %llu: %s\n", tag, static_cast<unsigned long long>(engine::Time::FrameCount()),
                line.c_str());
    std::fflush(stdout);
  };
}

int PlayScripted(engine::World& world) {
  demo::HeadlessDemo game(world, Printer("status"), Printer("player"));
  const int frames = game.Run();
  std::printf("-- %s after %d frames, %zu objects live\n", game.Done() ? "road done" : "frame cap reached", frames,
              world.ObjectCount());
  return game.Done() ? 0 : 1;
}

int Replay(engine::World& world, const std::string& path) {
  engine::InputRecording recording;
  engine::InputRecording::Error error;
  if (!engine::InputRecording::Load(path, recording, error)) {
    engine::Debug::LogError("Input recording " + path + ", " + error.ToString());
    return 1;
  }
  demo::LevelObserver observer(world, Printer("status"));
  auto& input = world.Input().SetSource<engine::ScriptedInput>();
  recording.ReplayInto(input, world.Input().State());
  demo::SetUpDemo(world);
  int frames = 0;
  for (int tail = 0; tail < kReplayTail && frames < demo::HeadlessDemo::kFrameCap; ++frames) {
    world.Step(demo::HeadlessDemo::kFrameSeconds);
    observer.AfterFrame();
    if (input.PendingCount() == 0) ++tail;
  }
  std::printf("-- replay of %s done after %d frames, %zu objects live\n", path.c_str(), frames, world.ObjectCount());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetConsoleOutput(true);
  engine::World world;
  if (argc == 3 && std::string_view(argv[1]) == "--replay") return Replay(world, argv[2]);
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--replay <recording>]\n", argv[0]);
    return 2;
  }
  return PlayScripted(world);
}
