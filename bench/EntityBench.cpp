// Entity component dispatch and lookup. Frames: 10,000 entities with three
// components each (one per update mode) stepped for 600 frames of one fixed
// step each, against the same objects ticked through a plain virtual call
// over contiguous arrays. Lookups: a hit, and a miss, which writes the
// required information message.

#include "bench/AllocationCounter.h"

#include "ec/Entity.h"
#include "ec/EntityComponent.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench {
namespace {

using GameFramework::EC::Entity;
using GameFramework::EC::EntityComponent;
using GameFramework::EC::UpdateMode;

constexpr int kEntities = 10000;
constexpr int kComponentsPerEntity = 3;
constexpr int kFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// A component with a little per-tick work that the optimiser cannot drop.
template <int N>
class Ticker : public EntityComponent {
 public:
  void OnInit() override {}
  void OnUpdate(float dt) override { elapsed += dt; }
  float elapsed = 0.0f;
};
using TickerA = Ticker<0>;
using TickerB = Ticker<1>;
using TickerC = Ticker<2>;
AF_REGISTER_TYPE(TickerA, EntityComponent, "Bench.TickerA");
AF_REGISTER_TYPE(TickerB, EntityComponent, "Bench.TickerB");
AF_REGISTER_TYPE(TickerC, EntityComponent, "Bench.TickerC");

struct EntityScene {
  EntityScene() {
    engine::Time::SetFixedDeltaTime(kFrameSeconds);  // one physics step per frame
    world.BeginActivationBatch();
    entities.reserve(kEntities);
    for (int i = 0; i < kEntities; ++i) {
      engine::SceneObject& object = world.CreateObject("Entity");
      entities.push_back(&object.AddComponent<Entity>());
      object.AddComponent<TickerA>().updateMode = UpdateMode::Normal;
      object.AddComponent<TickerB>().updateMode = UpdateMode::Fixed;
      object.AddComponent<TickerC>().updateMode = UpdateMode::Late;
    }
    world.EndActivationBatch();
  }

  engine::World world;
  std::vector<Entity*> entities;  // valid for the scene's lifetime: nothing is destroyed
};

void EntityFrames(benchmark::State& state) {
  double tickNs = 0.0;
  double allocationsAfterFirstFrame = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<EntityScene>();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    scene->world.Step(kFrameSeconds);
    const std::uint64_t afterFirstFrame = AllocationCounter::Count();
    for (int frame = 1; frame < kFrames; ++frame) scene->world.Step(kFrameSeconds);
    allocationsAfterFirstFrame += static_cast<double>(AllocationCounter::Count() - afterFirstFrame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tickNs += seconds * 1e9 / (double(kFrames) * kEntities * kComponentsPerEntity);

    state.PauseTiming();
    if (scene->world.GetTime().fixedStepCount != kFrames) state.SkipWithError("expected one physics step per frame");
    scene.reset();
    state.ResumeTiming();
  }
  using benchmark::Counter;
  state.counters["ns_per_tick"] = Counter(tickNs, Counter::kAvgIterations);
  state.counters["allocs_after_first_frame"] = Counter(allocationsAfterFirstFrame, Counter::kAvgIterations);
}

// The same three components per entity in contiguous arrays, ticked through
// a virtual call in the order the world keeps them: all Normal, all Fixed, all Late.
void PlainVirtualCalls(benchmark::State& state) {
  std::vector<TickerA> normal(kEntities);
  std::vector<TickerB> fixed(kEntities);
  std::vector<TickerC> late(kEntities);
  std::vector<EntityComponent*> order;
  for (auto& c : normal) order.push_back(&c);
  for (auto& c : fixed) order.push_back(&c);
  for (auto& c : late) order.push_back(&c);
  double tickNs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      benchmark::DoNotOptimize(order.data());  // keeps the calls virtual
      for (EntityComponent* component : order) component->OnUpdate(kFrameSeconds);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tickNs += seconds * 1e9 / (double(kFrames) * kEntities * kComponentsPerEntity);
  }
  benchmark::DoNotOptimize(late.back().elapsed);
  state.counters["ns_per_tick"] = benchmark::Counter(tickNs, benchmark::Counter::kAvgIterations);
}

// One lookup per iteration, walking all entities so the map is not always in cache.
template <class T>
void Lookup(benchmark::State& state) {
  EntityScene scene;
  scene.world.Step(kFrameSeconds);
  engine::Debug::Clear();
  AllocationCounter::Reset();
  std::size_t next = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    T* component = scene.entities[next]->GetEntityComponent<T>();
    benchmark::DoNotOptimize(component);
    found += component != nullptr;
    if (++next == scene.entities.size()) {
      next = 0;
      // The miss writes a log entry per call; the entries go too, as they would in a game.
      engine::Debug::Clear();
    }
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["found"] = static_cast<double>(found) / iterations;
  state.counters["allocs_per_lookup"] = static_cast<double>(AllocationCounter::Count()) / iterations;
}

void LookupHit(benchmark::State& state) { Lookup<TickerC>(state); }
void LookupMiss(benchmark::State& state) { Lookup<GameFramework::EC::LifeComponent>(state); }

double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

BENCHMARK(EntityFrames)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);
BENCHMARK(PlainVirtualCalls)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);
BENCHMARK(LookupHit)->ComputeStatistics("min", Minimum);
BENCHMARK(LookupMiss)->ComputeStatistics("min", Minimum);

}  // namespace
}  // namespace bench
