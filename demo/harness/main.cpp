// The headless demo runner: the demo game played from build scene 0 at 1/60 s
// per frame, printing the debug log and one status line per level event as it
// goes. By default it replays the road recording kept with the demo;
// --replay <file> replays another recording, and --record <file> lets the
// scripted player play the road and writes its input there (how the road
// recording is made: --record demo/recordings/road.txt). --shots <dir> also
// writes a screenshot after each level event. Output that cannot be written
// is refused before the first frame; errors go to standard error as well.

#include "demo/harness/HeadlessDemo.h"
#include "demo/harness/RunnerOutput.h"
#include "demo/harness/Screenshots.h"
#include "engine/core/Debug.h"
#include "engine/input/InputRecording.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace {

std::function<void(const std::string&)> Printer(const char* tag) {
  return [tag](const std::string& line) {
    std::printf("[%s] frame %llu: %s\n", tag, static_cast<unsigned long long>(engine::Time::FrameCount()),
                line.c_str());
    std::fflush(stdout);
  };
}

int Replay(engine::World& world, const std::string& path, demo::Screenshots& shots) {
  engine::InputRecording recording;
  engine::InputRecording::Error error;
  if (!engine::InputRecording::Load(path, recording, error)) {
    demo::ReportError("Input recording " + path + ", " + error.ToString());
    return 1;
  }
  demo::HeadlessDemo game(world, shots.Watch(Printer("status")));
  game.Replay(recording);
  const int frames = game.Run();
  std::printf("-- replay of %s done after %d frames, %zu objects live\n", path.c_str(), frames, world.ObjectCount());
  return game.Done() ? 0 : 1;
}

void ReportUnwritable(const std::string& path, const std::string& reason) {
  demo::ReportError("cannot write the recording " + path + ": " + reason);
}

int Record(engine::World& world, const std::string& path, demo::Screenshots& shots) {
  if (const std::string problem = demo::WriteProblem(path); !problem.empty()) {
    ReportUnwritable(path, problem);
    return 1;
  }
  demo::HeadlessDemo game(world, shots.Watch(Printer("status")));
  game.PlayScripted(Printer("player"));
  const int frames = game.Run();
  if (!game.Done()) {
    std::printf("-- frame cap reached after %d frames; nothing written\n", frames);
    return 1;
  }
  std::ofstream file(path);
  file << "# The demo's road, played by its scripted player (demo --record " << path << ").\n"
       << game.Recorded()->ToText();
  if (!file.flush()) {
    ReportUnwritable(path, "the write failed");
    return 1;
  }
  std::printf("-- road done after %d frames, recorded to %s\n", frames, path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("demo %s\n", ACTION_FRAMEWORK_VERSION);
    return 0;
  }
  engine::Debug::SetConsoleOutput(true);
  engine::World world;
  demo::Screenshots shots;
  // Its reason is told; nothing is played.
  if (!shots.TakeOption(argc, argv)) return 2;
  if (argc == 1) return Replay(world, demo::HeadlessDemo::RoadRecordingPath(), shots);
  if (argc == 3 && std::string_view(argv[1]) == "--replay") return Replay(world, argv[2], shots);
  if (argc == 3 && std::string_view(argv[1]) == "--record") return Record(world, argv[2], shots);
  std::fprintf(stderr, "usage: %s [--replay <recording> | --record <recording>] [--shots <dir>] | --version\n", argv[0]);
  return 2;
}
