// Speed-modifier zones on the runner scene's layout: N movers (entities
// moved by their movement component in every physics step) through N / 10
// zones whose SpeedModifier adds to the speed of every mover inside, on every
// physics step (a speed strip: a Stay zone), each for a countdown of 1 s.
// Besides the frame time, one iteration measures an apply and its undo on
// their own: every mover handed to one zone once, then the frames until all
// the undos have run, less the same frames without effects.

#include "bench/AllocationCounter.h"
#include "bench/RunnerScene.h"

#include "ec/Entity.h"
#include "effectors/Effector.h"
#include "effectors/SpeedModifier.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using GameFramework::Effectors::Effector;
using GameFramework::Effectors::SpeedModifier;

constexpr int kMoverLayer = 8;
constexpr int kZoneLayer = 9;
constexpr float kBoost = 0.05f;     // speed added per physics step inside a zone
constexpr float kCountdown = 1.0f;  // seconds
constexpr int kUndoFrames = 80;     // frames of 1/60 s, more than a 1 s countdown takes

// Counts the Stay contacts a zone is handed: one apply each.
class StayCounter final : public engine::Component {
 public:
  std::int64_t* applies = nullptr;  // non-owning; the benchmark's
  void OnTriggerStay(engine::Collider&) override { ++*applies; }
};

engine::Vector3 ToVector(const runner::Point& point) { return {point.x, point.y, point.z}; }

void AddGameManager(engine::World& world) {
  engine::SceneObject& manager = world.CreateObject("GameManager");
  auto& level = manager.AddComponent<GameFramework::LevelManager>();
  manager.AddComponent<GameFramework::GameManager>().levelManager = &level;
}

engine::SceneObject& AddMover(engine::World& world, const engine::Vector3& position, bool moving) {
  engine::SceneObject& object = world.CreateObject("Mover");
  object.SetLayer(kMoverLayer);
  object.SetTag("Mover");
  object.GetTransform().SetPosition(position);
  object.AddComponent<engine::BoxCollider>().size = engine::Vector3(2.0f * runner::kMoverHalfSize);
  object.AddComponent<GameFramework::EC::Entity>();
  auto& movement = object.AddComponent<GameFramework::EC::MovementComponent>();
  movement.updateMode = GameFramework::EC::UpdateMode::Fixed;
  movement.startMode = moving ? GameFramework::EC::StartMode::StartOnPlay : GameFramework::EC::StartMode::None;
  auto mode = std::make_shared<GameFramework::EC::DirectionalForwardMovementMode>();
  mode->movementSpeed = runner::kStartSpeed;
  movement.movementModes.push_back(mode);
  movement.SetMovementMode(mode);
  return object;
}

Effector& AddZone(engine::World& world, const engine::Vector3& position) {
  engine::SceneObject& object = world.CreateObject("Zone");
  object.SetLayer(kZoneLayer);
  object.GetTransform().SetPosition(position);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = engine::Vector3(2.0f * runner::kZoneHalfSize);
  box.isTrigger = true;
  auto& zone = object.AddComponent<Effector>();
  zone.targetTag = "Mover";
  zone.triggerTypes = {GameFramework::TriggerType::Stay};
  auto& speed = object.AddComponent<SpeedModifier>();
  speed.addingFactor = kBoost;
  speed.hasEffectCountdown = true;
  speed.effectCountdown = kCountdown;
  return zone;
}

struct SceneRun {
  double frameSeconds = 0.0;
  std::uint64_t allocationsAfterFirstFrame = 0;
  std::uint64_t allocationsLastHalf = 0;
  std::int64_t applies = 0;
  std::size_t peakRoutines = 0;
};

SceneRun RunScene(int movers) {
  SceneRun run;
  auto world = std::make_unique<engine::World>();
  engine::Physics::IgnoreLayerCollision(kMoverLayer, kMoverLayer, true);
  engine::Physics::IgnoreLayerCollision(kZoneLayer, kZoneLayer, true);
  world->BeginActivationBatch();
  AddGameManager(*world);
  for (int i = 0; i < movers; ++i) AddMover(*world, ToVector(runner::MoverStart(i)), true);
  for (int j = 0, zones = runner::ZoneCount(movers); j < zones; ++j) {
    AddZone(*world, ToVector(runner::ZoneCentre(j))).Owner().AddComponent<StayCounter>().applies = &run.applies;
  }
  world->EndActivationBatch();
  world->Physics().ReservePairs(static_cast<std::size_t>(movers));

  const Clock::time_point start = Clock::now();
  world->Step(runner::kFrameDelta);
  const std::uint64_t afterFirstFrame = AllocationCounter::Count();
  std::uint64_t atHalf = afterFirstFrame;
  for (int frame = 1; frame < runner::kFrames; ++frame) {
    world->Step(runner::kFrameDelta);
    run.peakRoutines = std::max(run.peakRoutines, world->Routines().RunningCount());
    if (frame == runner::kFrames / 2) atHalf = AllocationCounter::Count();
  }
  run.frameSeconds = std::chrono::duration<double>(Clock::now() - start).count() / runner::kFrames;
  run.allocationsAfterFirstFrame = AllocationCounter::Count() - afterFirstFrame;
  run.allocationsLastHalf = AllocationCounter::Count() - atHalf;
  return run;
}

struct ApplyRun {
  double applyUndoNanoseconds = 0.0;
  double applyNanoseconds = 0.0;
  std::uint64_t allocations = 0;
  bool restored = true;  // every mover back at its start speed
};

double SecondsOf(engine::World& world) {
  const Clock::time_point start = Clock::now();
  world.Step(runner::kFrameDelta);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Steps until every routine has ended: the time of the frame that ran the
// undos, less the quickest of the frames before it (which ran none).
double UndoFrameSeconds(engine::World& world) {
  double idle = 1e9;
  for (int frame = 0; frame < kUndoFrames; ++frame) {
    const double seconds = SecondsOf(world);
    if (world.Routines().RunningCount() == 0) return seconds - idle;
    idle = std::min(idle, seconds);
  }
  return 0.0;
}

// Every mover handed to one zone once per round, all in one frame, so that
// their undos all fall due in one later frame. The first round warms the
// routine storage; the quickest of the measured rounds counts.
ApplyRun MeasureApplyUndo(int movers) {
  constexpr int kRounds = 5;
  ApplyRun run;
  auto world = std::make_unique<engine::World>();
  world->BeginActivationBatch();
  AddGameManager(*world);
  std::vector<engine::Collider*> colliders;
  for (int i = 0; i < movers; ++i) {
    colliders.push_back(AddMover(*world, {static_cast<float>(i) * 3.0f, 100.0f, 0.0f}, false)
                            .GetComponent<engine::Collider>());
  }
  Effector& zone = AddZone(*world, {0.0f, -100.0f, 0.0f});
  world->EndActivationBatch();
  world->Step(runner::kFrameDelta);
  const auto round = [&] {
    for (engine::Collider* collider : colliders) zone.OnTriggerStay(*collider);
  };
  round();
  UndoFrameSeconds(*world);

  AllocationCounter::Reset();
  double best = 1e9;
  double bestApply = 1e9;
  for (int r = 0; r < kRounds; ++r) {
    const Clock::time_point start = Clock::now();
    round();
    const double applying = std::chrono::duration<double>(Clock::now() - start).count();
    best = std::min(best, applying + UndoFrameSeconds(*world));
    bestApply = std::min(bestApply, applying);
  }
  run.allocations = AllocationCounter::Count();
  run.applyNanoseconds = bestApply * 1e9 / movers;
  run.applyUndoNanoseconds = best * 1e9 / movers;
  for (engine::Collider* collider : colliders) {
    const auto* movement = collider->Owner().GetComponent<GameFramework::EC::MovementComponent>();
    run.restored = run.restored && std::abs(movement->CurrentMovementMode()->movementSpeed - runner::kStartSpeed) < 1e-3f;
  }
  return run;
}

void Effectors(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0));
  SceneRun scene;
  ApplyRun apply;
  double frameSeconds = 0.0, applyUndo = 0.0, applyOnly = 0.0;
  for (auto _ : state) {
    AllocationCounter::Reset();
    scene = RunScene(movers);
    frameSeconds += scene.frameSeconds;
    state.PauseTiming();
    apply = MeasureApplyUndo(movers);
    applyUndo += apply.applyUndoNanoseconds;
    applyOnly += apply.applyNanoseconds;
    state.ResumeTiming();
    if (!apply.restored) {
      state.SkipWithError("a mover's speed was not back at its start after the undos");
      break;
    }
  }
  using benchmark::Counter;
  state.counters["ms_per_frame"] = Counter(frameSeconds * 1e3, Counter::kAvgIterations);
  state.counters["applies"] = static_cast<double>(scene.applies);
  state.counters["peak_routines"] = static_cast<double>(scene.peakRoutines);
  state.counters["allocs_after_first_frame"] = static_cast<double>(scene.allocationsAfterFirstFrame);
  state.counters["allocs_last_300_frames"] = static_cast<double>(scene.allocationsLastHalf);
  state.counters["ns_per_apply_undo"] = Counter(applyUndo, Counter::kAvgIterations);
  state.counters["ns_per_apply"] = Counter(applyOnly, Counter::kAvgIterations);
  state.counters["allocs_in_warm_rounds"] = static_cast<double>(apply.allocations);
}

double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

BENCHMARK(Effectors)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);

}  // namespace
}  // namespace bench
