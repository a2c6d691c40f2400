// Movement: 10,000 entities in directional forward movement by transform and
// 10,000 on looped splines of 8 points, stepped for 600 frames, against the
// same directional arithmetic run bare; 10,000 running tweens; and one spline
// sample against a hand-written cubic Bezier evaluation of the same segment
// (on its control points as plain values, and with the same parameter
// arithmetic as the spline). Frame times are this thread's CPU time.

#include "bench/AllocationCounter.h"

#include "ec/Entity.h"
#include "engine/time/Time.h"
#include "engine/scene/Transform.h"
#include "engine/time/TweenDef.h"
#include "engine/scene/World.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"
#include "movement/Spline.h"
#include "movement/SplineMovementMode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {
namespace {

using GameFramework::EC::DirectionalForwardMovementMode;
using GameFramework::EC::Entity;
using GameFramework::EC::MovementComponent;
using GameFramework::EC::MovementMode;
using GameFramework::EC::SplineMovementMode;
using GameFramework::EC::StartMode;

constexpr int kEntities = 10000;
constexpr int kFrames = 600;
constexpr int kSplines = 16;
constexpr int kSplinePoints = 8;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Seconds of this thread's CPU time: other work on the machine does not count.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// An open-ish loop of 8 points with bent handles, so every segment is a real curve.
void BuildSpline(engine::World& world, Spline& spline, float offset) {
  spline.looped = true;
  for (int i = 0; i < kSplinePoints; ++i) {
    const float angle = static_cast<float>(i) * (2.0f * engine::kPi / kSplinePoints);
    const engine::Vector3 p{20.0f * std::cos(angle) + offset, 0.0f, 20.0f * std::sin(angle)};
    const engine::Vector3 tangent{-std::sin(angle) * 5.0f, 1.0f, std::cos(angle) * 5.0f};
    engine::SceneObject& point = world.CreateObject("Point", &spline.GetTransform());
    world.CreateObject("H1", &point.GetTransform());
    world.CreateObject("H2", &point.GetTransform());
    point.GetTransform().SetPosition(p);
    point.GetTransform().GetChild(0)->SetPosition(p - tangent);
    point.GetTransform().GetChild(1)->SetPosition(p + tangent);
    spline.AddSplinePoint(SplinePoint(&point));
  }
}

struct MoverScene {
  MoverScene() { engine::Time::SetFixedDeltaTime(kFrameSeconds); }

  void AddSplines() {
    for (int s = 0; s < kSplines; ++s) {
      Spline& spline = world.CreateObject("Spline").AddComponent<Spline>();
      BuildSpline(world, spline, 50.0f * static_cast<float>(s));
      splines.push_back(&spline);
    }
  }

  // Movers in a grid, each with its own mode, started when first enabled.
  void AddMovers(const std::function<std::shared_ptr<MovementMode>(int)>& makeMode) {
    world.BeginActivationBatch();
    for (int i = 0; i < kEntities; ++i) {
      engine::SceneObject& object = world.CreateObject("Mover");
      object.GetTransform().SetPosition({static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
      object.AddComponent<Entity>();
      auto& movement = object.AddComponent<MovementComponent>();
      movement.SetMovementMode(makeMode(i));
      movement.startMode = StartMode::StartOnPlay;
    }
    world.EndActivationBatch();
  }

  engine::World world;
  std::vector<Spline*> splines;  // valid for the scene's lifetime: nothing is destroyed
};

// Steps a scene for 600 frames; reports time per entity and frame and the
// allocations after the first frame.
void RunFrames(benchmark::State& state, const std::function<std::unique_ptr<MoverScene>()>& makeScene) {
  double entityNs = 0.0;
  double allocationsAfterFirstFrame = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<MoverScene> scene = makeScene();
    state.ResumeTiming();
    const double start = ThreadSeconds();
    scene->world.Step(kFrameSeconds);
    const std::uint64_t afterFirstFrame = AllocationCounter::Count();
    for (int frame = 1; frame < kFrames; ++frame) scene->world.Step(kFrameSeconds);
    allocationsAfterFirstFrame += static_cast<double>(AllocationCounter::Count() - afterFirstFrame);
    const double seconds = ThreadSeconds() - start;
    entityNs += seconds * 1e9 / (double(kFrames) * kEntities);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  using benchmark::Counter;
  state.counters["ns_per_entity_frame"] = Counter(entityNs, Counter::kAvgIterations);
  state.counters["allocs_after_first_frame"] = Counter(allocationsAfterFirstFrame, Counter::kAvgIterations);
}

void DirectionalFrames(benchmark::State& state) {
  RunFrames(state, [] {
    auto scene = std::make_unique<MoverScene>();
    scene->AddMovers([](int) {
      auto mode = std::make_shared<DirectionalForwardMovementMode>();
      mode->movementSpeed = 3.0f;
      return mode;
    });
    return scene;
  });
}

void SplineFrames(benchmark::State& state) {
  RunFrames(state, [] {
    auto scene = std::make_unique<MoverScene>();
    scene->AddSplines();
    scene->AddMovers([&scene](int i) {
      auto mode = std::make_shared<SplineMovementMode>();
      mode->spline = scene->splines[static_cast<std::size_t>(i % kSplines)];
      mode->finalPos = 0.0f;
      mode->startingPos = static_cast<float>(i % 97) * 0.07f;
      mode->movementSpeed = 0.5f;
      return mode;
    });
    return scene;
  });
}

// The directional arithmetic without the engine: a mode per entity reached by
// one virtual call over a contiguous array, positions in a plain array.
class BareMode {
 public:
  virtual ~BareMode() = default;
  virtual void Update(float dt, engine::Vector3& position) = 0;
};

class BareDirectional final : public BareMode {
 public:
  void Update(float dt, engine::Vector3& position) override {
    direction = rotation * engine::Vec3::Forward;
    position += direction * dt * speed * modifier;
  }
  engine::Quaternion rotation = engine::Quat::Identity;
  engine::Vector3 direction{0.0f};
  float speed = 3.0f;
  float modifier = 1.0f;
};

void DirectionalBare(benchmark::State& state) {
  std::vector<BareDirectional> modes(kEntities);
  std::vector<BareMode*> order;
  for (auto& mode : modes) order.push_back(&mode);
  std::vector<engine::Vector3> positions(kEntities, engine::Vector3{0.0f});
  double entityNs = 0.0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    for (int frame = 0; frame < kFrames; ++frame) {
      benchmark::DoNotOptimize(order.data());  // keeps the calls virtual
      for (std::size_t i = 0; i < order.size(); ++i) order[i]->Update(kFrameSeconds, positions[i]);
    }
    benchmark::ClobberMemory();
    const double seconds = ThreadSeconds() - start;
    entityNs += seconds * 1e9 / (double(kFrames) * kEntities);
  }
  benchmark::DoNotOptimize(positions.back());
  state.counters["ns_per_entity_frame"] = benchmark::Counter(entityNs, benchmark::Counter::kAvgIterations);
}

constexpr int kSamples = 4096;

// Parameters spread over the whole loop, none on a control point.
std::vector<float> SampleParameters() {
  std::vector<float> t(kSamples);
  for (int i = 0; i < kSamples; ++i) t[i] = 0.013f + static_cast<float>(i) * (static_cast<float>(kSplinePoints - 1) / kSamples);
  return t;
}

void SplineSample(benchmark::State& state) {
  engine::World world;
  Spline& spline = world.CreateObject("Spline").AddComponent<Spline>();
  BuildSpline(world, spline, 0.0f);
  const std::vector<float> parameters = SampleParameters();
  std::size_t next = 0;
  for (auto _ : state) {
    std::optional<engine::Vector3> point = spline.GetPointOnSpline(parameters[next], false);
    benchmark::DoNotOptimize(point);
    if (++next == parameters.size()) next = 0;
  }
  state.counters["ns_per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// De Casteljau's cubic written out, on control points already at hand.
engine::Vector3 Bezier(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                       const engine::Vector3& d, float s) {
  const float u = 1.0f - s;
  return u * u * u * a + 3.0f * u * u * s * b + 3.0f * u * s * s * c + s * s * s * d;
}

void BezierBare(benchmark::State& state) {
  engine::World world;
  Spline& spline = world.CreateObject("Spline").AddComponent<Spline>();
  BuildSpline(world, spline, 0.0f);
  // The same segments the samples above fall on, their control points read once.
  struct Segment {
    engine::Vector3 a, b, c, d;
  };
  std::vector<Segment> segments;
  for (int i = 0; i < kSplinePoints; ++i) {
    const SplinePoint& from = spline.GetPathPoints()[static_cast<std::size_t>(i)];
    const SplinePoint& to = spline.GetPathPoints()[static_cast<std::size_t>((i + 1) % kSplinePoints)];
    segments.push_back({from.GetPointLocation(), from.GetHandle2Location(), to.GetHandle1Location(),
                        to.GetPointLocation()});
  }
  std::vector<float> parameters = SampleParameters();
  for (float& t : parameters) t *= static_cast<float>(kSplinePoints) / static_cast<float>(kSplinePoints - 1);
  std::size_t next = 0;
  for (auto _ : state) {
    const float u = parameters[next];
    const int index = static_cast<int>(u);
    const Segment& segment = segments[static_cast<std::size_t>(index)];
    engine::Vector3 point = Bezier(segment.a, segment.b, segment.c, segment.d, u - static_cast<float>(index));
    benchmark::DoNotOptimize(point);
    if (++next == parameters.size()) next = 0;
  }
  state.counters["ns_per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 10,000 position tweens gliding for the whole run: what the tween ticks
// cost per tween and frame, and that they allocate nothing.
void TweenTicks(benchmark::State& state) {
  double tweenNs = 0.0;
  double allocationsAfterFirstFrame = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < kEntities; ++i) {
      engine::Transform& target = world->CreateObject("Glider").GetTransform();
      engine::PositionTweenDef glide;
      glide.to = {10.0f, 0.0f, static_cast<float>(i)};
      glide.duration = 2.0f * kFrames * kFrameSeconds;
      world->Tweens().StartPosition(std::to_string(i) + "_AnimatedMove", target, std::move(glide));
    }
    state.ResumeTiming();
    const double start = ThreadSeconds();
    world->Step(kFrameSeconds);
    const std::uint64_t afterFirstFrame = AllocationCounter::Count();
    for (int frame = 1; frame < kFrames; ++frame) world->Step(kFrameSeconds);
    allocationsAfterFirstFrame += static_cast<double>(AllocationCounter::Count() - afterFirstFrame);
    tweenNs += (ThreadSeconds() - start) * 1e9 / (double(kFrames) * kEntities);
    state.PauseTiming();
    if (world->Tweens().RunningCount() != static_cast<std::size_t>(kEntities)) state.SkipWithError("tweens ended early");
    world.reset();
    state.ResumeTiming();
  }
  using benchmark::Counter;
  state.counters["ns_per_tween_frame"] = Counter(tweenNs, Counter::kAvgIterations);
  state.counters["allocs_after_first_frame"] = Counter(allocationsAfterFirstFrame, Counter::kAvgIterations);
}

// A hand-written sampler of the same looped path over a plain array: the
// same parameter arithmetic (segments to a fraction of the loop, floored
// remainder, segment and local parameter), then the cubic.
void BezierSampler(benchmark::State& state) {
  engine::World world;
  Spline& spline = world.CreateObject("Spline").AddComponent<Spline>();
  BuildSpline(world, spline, 0.0f);
  std::vector<engine::Vector3> points;  // per control point: P, H1, H2
  for (const SplinePoint& point : spline.GetPathPoints()) {
    points.push_back(point.GetPointLocation());
    points.push_back(point.GetHandle1Location());
    points.push_back(point.GetHandle2Location());
  }
  const std::vector<float> parameters = SampleParameters();
  const int count = kSplinePoints;
  std::size_t next = 0;
  for (auto _ : state) {
    const float fraction = parameters[next] / static_cast<float>(count - 1);
    const float wrapped = fraction - std::floor(fraction);
    const float u = wrapped * static_cast<float>(count);
    const int index = static_cast<int>(u);
    std::optional<engine::Vector3> point;
    if (static_cast<float>(index) != u) {
      const std::size_t from = static_cast<std::size_t>(index);
      const std::size_t to = (from + 1) % static_cast<std::size_t>(count);
      point = Bezier(points[3 * from], points[3 * from + 2], points[3 * to + 1], points[3 * to],
                     u - static_cast<float>(index));
    }
    benchmark::DoNotOptimize(point);
    if (++next == parameters.size()) next = 0;
  }
  state.counters["ns_per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(DirectionalFrames)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);
BENCHMARK(DirectionalBare)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);
BENCHMARK(SplineFrames)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);
BENCHMARK(TweenTicks)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);
BENCHMARK(SplineSample)->ComputeStatistics("min", Minimum);
BENCHMARK(BezierBare)->ComputeStatistics("min", Minimum);
BENCHMARK(BezierSampler)->ComputeStatistics("min", Minimum);

}  // namespace
}  // namespace bench
