// Random play of the whole demo: seeded random recordings (RecordingGenerator)
// replayed through the headless demo with ReplayCheck's invariants.
//
//   replay_fuzz --seeds N [--first S] [--out DIR]   seeds S..S+N-1 (S is 1 by default), each in a
//                                                   child process of its own; stops at the first
//                                                   failing seed and writes its recording to DIR
//   replay_fuzz --seed S                            one seed, in this process (to debug it)
//   replay_fuzz --replay FILE                       one recording file, in this process
//
// Each recording is 2,000 frames long. The last line says how it went:
// "fuzz: N recordings, 0 failures", or the failing seed and its recording.

#include "demo/harness/HeadlessDemo.h"
#include "engine/core/Debug.h"
#include "engine/input/InputRecording.h"
#include "fuzz/RecordingGenerator.h"
#include "fuzz/ReplayCheck.h"

#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kFrames = 2000;

struct Options {
  std::optional<std::uint32_t> seeds;
  std::uint32_t first = 1;
  std::optional<std::uint32_t> seed;
  std::string replay;
  std::string out = ".";
};

std::optional<std::uint32_t> Number(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string_view value = argv[i + 1];
    const std::optional<std::uint32_t> number = Number(value);
    if (name == "--seeds" && number) {
      options.seeds = number;
    } else if (name == "--first" && number) {
      options.first = *number;
    } else if (name == "--seed" && number) {
      options.seed = number;
    } else if (name == "--out") {
      options.out = value;
    } else if (name == "--replay") {
      options.replay = value;
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0) return std::nullopt;
  const int modes = (options.seeds ? 1 : 0) + (options.seed ? 1 : 0) + (options.replay.empty() ? 0 : 1);
  if (modes != 1) return std::nullopt;
  return options;
}

engine::InputRecording Generate(std::uint32_t seed) {
  engine::InputRecording road;
  engine::InputRecording::Error error;
  if (!engine::InputRecording::Load(demo::HeadlessDemo::RoadRecordingPath(), road, error)) {
    std::fprintf(stderr, "no hints from the road recording: %s\n", error.ToString().c_str());
  }
  return fuzz::RecordingGenerator(seed, fuzz::RecordingGenerator::Hints::From(road)).Generate(kFrames);
}

// 0 when every invariant held; the broken one on stderr otherwise.
int Check(const engine::InputRecording& recording, const std::string& name) {
  const std::optional<std::string> failure = fuzz::ReplayCheck::Run(recording);
  if (!failure) return 0;
  std::fprintf(stderr, "%s: %s\n", name.c_str(), failure->c_str());
  return 1;
}

// One run in this process, with the debug log on the console.
int CheckHere(const engine::InputRecording& recording, const std::string& name) {
  engine::Debug::SetConsoleOutput(true);
  const int result = Check(recording, name);
  std::printf("fuzz: %s %s\n", name.c_str(), result == 0 ? "passed" : "failed");
  return result;
}

int ReplayFile(const std::string& path) {
  engine::InputRecording recording;
  engine::InputRecording::Error error;
  if (!engine::InputRecording::Load(path, recording, error)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.ToString().c_str());
    return 2;
  }
  return CheckHere(recording, path);
}

// How a child's run ended, in words; empty when it passed.
std::string Outcome(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? "" : "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// The seed's run in a child process, so that every seed starts from a fresh
// program and a sanitizer's abort ends only that run.
std::string RunInChild(std::uint32_t seed) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return "could not start a child process";
  if (child == 0) std::exit(Check(Generate(seed), "seed " + std::to_string(seed)));
  int status = 0;
  if (waitpid(child, &status, 0) != child) return "lost the child process";
  return Outcome(status);
}

int RunSeeds(const Options& options) {
  for (std::uint32_t i = 0; i < *options.seeds; ++i) {
    const std::uint32_t seed = options.first + i;
    const std::string outcome = RunInChild(seed);
    if (outcome.empty()) continue;
    std::filesystem::create_directories(options.out);
    const std::string path =
        (std::filesystem::path(options.out) / ("replay-fuzz-seed-" + std::to_string(seed) + ".txt")).string();
    const bool saved = Generate(seed).Save(path);
    std::printf("fuzz: seed %u failed (%s) after %u recordings; %s %s\n", seed, outcome.c_str(), i,
                saved ? "its recording is in" : "could not write its recording to", path.c_str());
    return 1;
  }
  std::printf("fuzz: %u recordings, 0 failures\n", *options.seeds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s --seeds N [--first S] [--out DIR] | --seed S | --replay FILE\n", argv[0]);
    return 2;
  }
  if (options->seeds) return RunSeeds(*options);
  if (options->seed) return CheckHere(Generate(*options->seed), "seed " + std::to_string(*options->seed));
  return ReplayFile(options->replay);
}
