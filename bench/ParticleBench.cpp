// Flying particles on the physics step: 100 looping systems shooting 50
// particles a second each along z at 20 units per second (about 2,500 in
// flight), every move ray-cast against a row of 100 boxes 30 units ahead, where
// they die and are reported. One physics step per frame; after two seconds of
// warming up (every system at its steady count), 600 frames are timed.

#include "bench/AllocationCounter.h"

#include "engine/physics/BoxCollider.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench {
namespace {

constexpr int kSystems = 100;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;

class HitCounter : public engine::Component {
 public:
  void OnParticleCollision(engine::SceneObject&) override { ++hits; }
  std::int64_t hits = 0;
};

struct ParticleScene {
  ParticleScene() {
    engine::Time::SetFixedDeltaTime(kFrameSeconds);
    world.BeginActivationBatch();
    for (int i = 0; i < kSystems; ++i) {
      const float x = static_cast<float>(i) * 2.0f;
      engine::SceneObject& emitter = world.CreateObject("Hose");
      emitter.GetTransform().SetPosition({x, 0.0f, 0.0f});
      auto& system = emitter.AddComponent<engine::ParticleSystem>();
      system.main.startSpeed = 20.0f;
      system.main.startLifetime = 2.0f;
      system.emission.rateOverTime = 50.0f;
      system.collision.enabled = true;
      engine::SceneObject& wall = world.CreateObject("Wall");
      wall.GetTransform().SetPosition({x, 0.0f, 30.0f});
      wall.AddComponent<engine::BoxCollider>().size = {1.5f, 1.5f, 1.0f};
      counters.push_back(&wall.AddComponent<HitCounter>());
    }
    world.EndActivationBatch();
  }

  std::int64_t Hits() const {
    std::int64_t hits = 0;
    for (const HitCounter* counter : counters) hits += counter->hits;
    return hits;
  }

  engine::World world;
  std::vector<HitCounter*> counters;  // valid for the scene's lifetime: nothing is destroyed
};

void ParticleFlight(benchmark::State& state) {
  double frameMs = 0.0;
  double allocations = 0.0;
  double reports = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<ParticleScene>();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) scene->world.Step(kFrameSeconds);
    const std::int64_t hitsBefore = scene->Hits();
    const std::uint64_t allocationsBefore = AllocationCounter::Count();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) scene->world.Step(kFrameSeconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    state.PauseTiming();
    frameMs += seconds * 1e3 / kFrames;
    allocations += static_cast<double>(AllocationCounter::Count() - allocationsBefore);
    reports += static_cast<double>(scene->Hits() - hitsBefore);
    scene.reset();
    state.ResumeTiming();
  }
  using benchmark::Counter;
  state.counters["ms_per_frame"] = Counter(frameMs, Counter::kAvgIterations);
  state.counters["allocs_after_warm_up"] = Counter(allocations, Counter::kAvgIterations);
  state.counters["reports"] = Counter(reports, Counter::kAvgIterations);
}

double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

BENCHMARK(ParticleFlight)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);

}  // namespace
}  // namespace bench
