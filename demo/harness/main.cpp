// The headless demo runner: the demo game played from build scene 0 at 1/60 s
// per frame, printing the debug log and one status line per level event as it
// goes. By default it replays the road recording kept with the demo;
// --replay <file> replays another recording, and --record <file> lets the
// scripted player play the road and writes its input there (how the road
// recording is made: --record demo/recordings/road.txt). --runs <n> replays
// n times in one process, each run in a fresh world, and fails unless every
// run wrote the same log. --shots <dir> also writes a screenshot after each
// level event (of a single run), and --hash prints the world's state hash
// after each frame with a level event and at the end of each run ("hash
// <frame> <hex>"; the road's are kept in demo/recordings/road.hash); runs must
// agree on them too. --scene preview plays the preview scene instead: its
// player presses the effect buttons, and the status lines tell what the panel
// and its effects do (with --shots, a series of preview screenshots).
// --levels <dir> plays the level files in <dir> instead of the recipes, and
// --export-levels <dir> writes the recipes' level files there (how
// demo/levels is made). Output that cannot be written is refused before the
// first frame; errors go to standard error as well.

#include "demo/GameManagerObject.h"
#include "demo/LevelFiles.h"
#include "demo/harness/HeadlessDemo.h"
#include "demo/harness/PreviewDemo.h"
#include "demo/harness/RunnerOutput.h"
#include "demo/harness/Screenshots.h"
#include "demo/harness/StateHashLog.h"
#include "engine/core/Debug.h"
#include "engine/input/InputRecording.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::function<void(const std::string&)> Printer(const char* tag) {
  return [tag](const std::string& line) {
    std::printf("[%s] frame %llu: %s\n", tag, static_cast<unsigned long long>(engine::Time::FrameCount()),
                line.c_str());
    std::fflush(stdout);
  };
}

void PrintLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Takes the flag `name` out of the arguments; true when it was there.
bool TakeFlag(int& argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != name) continue;
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return true;
  }
  return false;
}

// Takes `name VALUE` out of the arguments, if there, into `value`.
void TakeValue(int& argc, char** argv, std::string_view name, std::string& value) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) != name) continue;
    value = argv[i + 1];
    for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    return;
  }
}

// Writes the level files; fails when a file lost parts of its level.
int ExportLevels(const std::string& directory) {
  std::vector<std::string> warnings;
  const bool written = demo::LevelFiles::Export(directory, warnings);
  for (const std::string& warning : warnings) demo::ReportError(warning);
  if (!written || !warnings.empty()) return 1;
  std::printf("-- %d level files written to %s\n", demo::kLevelCount, directory.c_str());
  return 0;
}

// Takes `--runs N` out of the arguments, if there; false when N is not a whole number of at least 1.
bool TakeRuns(int& argc, char** argv, int& runs) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--runs") continue;
    const std::string_view value = i + 1 < argc ? argv[i + 1] : "";
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), runs);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || runs < 1) {
      demo::ReportError("--runs needs a whole number of runs, at least 1");
      return false;
    }
    for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    return true;
  }
  return true;
}

// Where a later run departs from the first, in its log or its state hashes; empty when nowhere.
std::string Difference(const demo::HeadlessDemo::RunReport& first, const demo::HeadlessDemo::RunReport& later) {
  const std::string inLog = demo::HeadlessDemo::FirstDifference(first.transcript, later.transcript);
  if (!inLog.empty()) return inLog;
  const std::string inHashes = demo::HeadlessDemo::FirstDifference(first.hashes, later.hashes);
  return inHashes.empty() ? inHashes : "state hash " + inHashes;
}

int Replay(const std::string& path, int runs, bool printHashes, demo::Screenshots& shots,
           const std::string& levelDirectory) {
  engine::InputRecording recording;
  engine::InputRecording::Error error;
  if (!engine::InputRecording::Load(path, recording, error)) {
    demo::ReportError("Input recording " + path + ", " + error.ToString());
    return 1;
  }
  demo::HeadlessDemo::RunReport first;
  for (int run = 1; run <= runs; ++run) {
    if (runs > 1) std::printf("-- run %d of %d, in a fresh world\n", run, runs);
    demo::HeadlessDemo::RunReport result = demo::HeadlessDemo::ReplayInFreshWorld(
        recording, shots.Watch(Printer("status")), true, printHashes ? PrintLine : demo::HeadlessDemo::LineSink(),
        levelDirectory);
    std::printf("-- replay of %s done after %d frames, %zu objects live\n", path.c_str(), result.frames,
                result.objectsLive);
    if (!result.done) return 1;
    if (run == 1) {
      first = std::move(result);
    } else if (const std::string difference = Difference(first, result); !difference.empty()) {
      std::printf("-- run %d differs from run 1 at %s\n", run, difference.c_str());
      return 1;
    }
  }
  if (runs > 1) {
    std::printf("-- %d runs in one process wrote the same log, %zu lines, and the same %zu state hashes\n", runs,
                first.transcript.size(), first.hashes.size());
  }
  return 0;
}

void ReportUnwritable(const std::string& path, const std::string& reason) {
  demo::ReportError("cannot write the recording " + path + ": " + reason);
}

int Record(const std::string& path, demo::Screenshots& shots) {
  if (const std::string problem = demo::WriteProblem(path); !problem.empty()) {
    ReportUnwritable(path, problem);
    return 1;
  }
  engine::World world;
  engine::Debug::SetConsoleOutput(true);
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

int Preview(demo::Screenshots& shots) {
  engine::World world;
  engine::Debug::SetConsoleOutput(true);
  shots.StartSeries("preview");
  demo::PreviewDemo preview(world, shots.Watch(Printer("status")), Printer("player"));
  const int frames = preview.Run();
  if (!preview.Done()) {
    std::printf("-- frame cap reached after %d frames in the preview\n", frames);
    return 1;
  }
  std::printf("-- preview done after %d frames, %zu objects live\n", frames, world.ObjectCount());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("demo %s\n", ACTION_FRAMEWORK_VERSION);
    return 0;
  }
  demo::Screenshots shots;
  const bool hashes = TakeFlag(argc, argv, "--hash");
  std::string levels;
  TakeValue(argc, argv, "--levels", levels);
  int runs = 1;
  // Its reason is told; nothing is played.
  if (!shots.TakeOption(argc, argv) || !TakeRuns(argc, argv, runs)) return 2;
  if (runs > 1 && shots.Requested()) {
    demo::ReportError("--shots takes a single run");
    return 2;
  }
  if (argc == 3 && runs == 1 && !hashes && levels.empty() && std::string_view(argv[1]) == "--scene" &&
      std::string_view(argv[2]) == "preview") {
    return Preview(shots);
  }
  if (argc == 1) return Replay(demo::HeadlessDemo::RoadRecordingPath(), runs, hashes, shots, levels);
  if (argc == 3 && std::string_view(argv[1]) == "--replay") return Replay(argv[2], runs, hashes, shots, levels);
  if (argc == 3 && runs == 1 && !hashes && levels.empty() && std::string_view(argv[1]) == "--export-levels") {
    return ExportLevels(argv[2]);
  }
  if (argc == 3 && runs == 1 && !hashes && levels.empty() && std::string_view(argv[1]) == "--record") {
    return Record(argv[2], shots);
  }
  std::fprintf(stderr,
               "usage: %s [--replay <recording>] [--runs <n>] [--shots <dir>] [--hash] [--levels <dir>]\n"
               "       %s --record <recording> [--shots <dir>]\n"
               "       %s --export-levels <dir>\n"
               "       %s --scene preview [--shots <dir>]\n"
               "       %s --version\n",
               argv[0], argv[0], argv[0], argv[0], argv[0]);
  return 2;
}
