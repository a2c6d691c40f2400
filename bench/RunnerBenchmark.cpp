// The runner scene in each version, side by side. One iteration is one whole
// run of the scene; set-up and tear-down are left out of the time.

#include "bench/AllocationCounter.h"
#include "bench/ArrayRunner.h"
#include "bench/BulletRunner.h"
#include "bench/EngineRunner.h"
#include "bench/RunnerScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// The plain-array counts, which every version must match for the same scene.
runner::Counts ReferenceCounts(int movers) {
  static std::map<int, runner::Counts> known;
  if (auto found = known.find(movers); found != known.end()) return found->second;
  ArrayRunner scene(movers);
  for (int frame = 0; frame < runner::kFrames; ++frame) scene.Frame();
  return known[movers] = scene.Counts();
}

std::string Mismatch(const runner::Counts& got, const runner::Counts& expected) {
  return "counts differ from the plain-array version: enters " + std::to_string(got.enters) + " (expected " +
         std::to_string(expected.enters) + "), exits " + std::to_string(got.exits) + " (expected " +
         std::to_string(expected.exits) + ")";
}

template <class Scene>
void RunScene(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0));
  const int objects = movers + runner::ZoneCount(movers);
  const runner::Counts expected = ReferenceCounts(movers);
  runner::Counts counts;
  double frameSeconds = 0.0;
  double setupBytes = 0.0;
  double allocationsAfterFirstFrame = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    AllocationCounter::Reset();
    auto scene = std::make_unique<Scene>(movers);
    setupBytes += static_cast<double>(AllocationCounter::LiveBytes());
    state.ResumeTiming();

    const Clock::time_point start = Clock::now();
    scene->Frame();
    const std::uint64_t afterFirstFrame = AllocationCounter::Count();
    for (int frame = 1; frame < runner::kFrames; ++frame) scene->Frame();
    allocationsAfterFirstFrame += static_cast<double>(AllocationCounter::Count() - afterFirstFrame);
    frameSeconds += std::chrono::duration<double>(Clock::now() - start).count() / runner::kFrames;

    state.PauseTiming();
    counts = scene->Counts();
    scene.reset();
    state.ResumeTiming();
    if (counts != expected) {
      state.SkipWithError(Mismatch(counts, expected).c_str());
      break;
    }
  }
  using benchmark::Counter;
  state.counters["ms_per_frame"] = Counter(frameSeconds * 1e3, Counter::kAvgIterations);
  state.counters["enters"] = static_cast<double>(counts.enters);
  state.counters["exits"] = static_cast<double>(counts.exits);
  state.counters["bytes_per_object"] = Counter(setupBytes / objects, Counter::kAvgIterations);
  state.counters["allocs_after_first_frame"] = Counter(allocationsAfterFirstFrame, Counter::kAvgIterations);
}

double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// A run of the largest scene takes about a minute per version: one is enough there.
constexpr int kLargeScene = 100000;

template <class Scene>
void Register(const std::string& version, int movers) {
  benchmark::internal::Benchmark* benchmark =
      benchmark::RegisterBenchmark(("Runner/" + version).c_str(), RunScene<Scene>)
          ->Arg(movers)
          ->Unit(benchmark::kMillisecond)
          ->ComputeStatistics("min", Minimum);
  if (movers >= kLargeScene) benchmark->Iterations(1)->Repetitions(1);
}

// Registered by scene size first, so that the versions print side by side.
struct Registration {
  Registration() {
    for (int movers : {1000, 10000, kLargeScene}) {
      Register<EngineRunner>("Engine", movers);
      Register<BulletRunner>("Bullet", movers);
      Register<ArrayRunner>("Array", movers);
    }
  }
} registration;

}  // namespace
}  // namespace bench
