// A level at scale: N actors, each an entity with life, animation and a
// spline movement on one shared looped spline, with a box collider, through
// N / 10 trigger zones on the same path that damage what enters them.
// One iteration is one whole run of 600 frames; set-up and tear-down are left
// out of the time.

#include "bench/AllocationCounter.h"

#include "ec/AnimationComponent.h"
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "effectors/Effector.h"
#include "effectors/EffectorType.h"
#include "effectors/HealthModifier.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/Animator.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "movement/MovementComponent.h"
#include "movement/Spline.h"
#include "movement/SplineMovementMode.h"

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
using GameFramework::EC::LifeComponent;

// Measures how the cost of a frame changes with the number of actors in a populated level. Level's
// constructor sets the collision rules, builds the shared spline, then adds the game manager,
// actors and zones to its own world, in that order because actors point at the spline and zones
// are placed by sampling it. LevelActors builds a new Level per iteration, steps it through the
// run, and reads the damage afterwards as proof that the zones did some work. Layers and the
// "Actor" tag tie actors to zones, so both sides must agree on them.
constexpr int kFrames = 600;
constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kActorLayer = 8;
constexpr int kZoneLayer = 9;
constexpr int kLoopPoints = 8;
constexpr float kActorSpacing = 2.0f;   // world units along the loop between neighbours
constexpr float kActorSpeed = 5.0f;     // world units per second, about
// Floats near one million are 0.0625 apart, so taking off whole points stays exact and the
// difference from kHealth gives the damage without rounding.
constexpr float kHealth = 1e6f;         // no actor dies in a run
constexpr float kDamage = 1.0f;         // per zone entered

// A flat circle of Bezier segments whose handles follow its tangents.
void BuildLoop(engine::World& world, Spline& spline, float radius) {
  spline.looped = true;
  const float step = 2.0f * engine::kPi / kLoopPoints;
  // This is the usual handle length for approximating an arc of angle step with one cubic Bezier.
  // With 8 points step is 45 degrees, and the factor is 4/3 * tan(11.25 degrees), about 0.265 of
  // the radius.
  const float handle = radius * 4.0f / 3.0f * std::tan(step / 4.0f);
  for (int i = 0; i < kLoopPoints; ++i) {
    const float angle = static_cast<float>(i) * step;
    const engine::Vector3 p{radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
    const engine::Vector3 tangent{-std::sin(angle) * handle, 0.0f, std::cos(angle) * handle};
    engine::SceneObject& point = world.CreateObject("Point", &spline.GetTransform());
    world.CreateObject("H1", &point.GetTransform()).GetTransform().SetPosition(p - tangent);
    world.CreateObject("H2", &point.GetTransform()).GetTransform().SetPosition(p + tangent);
    point.GetTransform().SetPosition(p);
    spline.AddSplinePoint(SplinePoint(&point));
  }
}

// Runs inside the caller's activation batch, so levelManager is linked before the batch ends. The
// link is a plain pointer to a component on the same object.
void AddGameManager(engine::World& world) {
  engine::SceneObject& manager = world.CreateObject("GameManager");
  auto& level = manager.AddComponent<GameFramework::LevelManager>();
  manager.AddComponent<GameFramework::GameManager>().levelManager = &level;
}

// Each actor gets a movement mode of its own, because starting position and speed are stored
// there, but every mode points at the one spline. That spline must outlive the modes, which holds
// here because it belongs to the same world.
void AddActor(engine::World& world, Spline& spline, float startingPos, float speed) {
  engine::SceneObject& object = world.CreateObject("Actor");
  object.SetLayer(kActorLayer);
  object.SetTag("Actor");
  object.AddComponent<engine::BoxCollider>().size = engine::Vector3(1.0f);
  object.AddComponent<engine::Animator>();
  object.AddComponent<GameFramework::EC::Entity>();
  object.AddComponent<LifeComponent>(kHealth);
  object.AddComponent<GameFramework::EC::AnimationComponent>();
  auto& movement = object.AddComponent<GameFramework::EC::MovementComponent>();
  movement.startMode = GameFramework::EC::StartMode::StartOnPlay;
  auto mode = std::make_shared<GameFramework::EC::SplineMovementMode>();
  mode->spline = &spline;
  mode->finalPos = 0.0f;
  mode->startingPos = startingPos;
  mode->movementSpeed = speed;
  movement.movementModes.push_back(mode);
  movement.SetMovementMode(mode);
}

void AddZone(engine::World& world, const engine::Vector3& position) {
  engine::SceneObject& object = world.CreateObject("Zone");
  object.SetLayer(kZoneLayer);
  object.GetTransform().SetPosition(position);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = engine::Vector3(2.0f);
  box.isTrigger = true;
  // Must match the tag set in AddActor. With a different string LevelActors could find no damage
  // and report an error.
  object.AddComponent<GameFramework::Effectors::Effector>().targetTag = "Actor";
  auto& damage = object.AddComponent<GameFramework::Effectors::HealthModifier>();
  damage.effectorType = GameFramework::Effectors::EffectorType::NegativeEffect;
  damage.modificationAmount = kDamage;
}

// Owns the world that holds the whole level, so destroying a Level also ends the spline and
// everything that points to it.
class Level {
 public:
  explicit Level(int actors) : world_(std::make_unique<engine::World>()) {
    engine::World& world = *world_;
    // Ignoring actor against actor and zone against zone leaves actor against zone as the pairing
    // between these two layers. The rules are set through engine::Physics rather than through this
    // world, and before any collider exists.
    engine::Physics::IgnoreLayerCollision(kActorLayer, kActorLayer, true);
    engine::Physics::IgnoreLayerCollision(kZoneLayer, kZoneLayer, true);
    // The loop is long enough to hold every actor two units from the next.
    const float radius = static_cast<float>(actors) * kActorSpacing / (2.0f * engine::kPi);
    // Built ahead of the batch, since the actors need its address and the zone loop samples its
    // points.
    Spline& spline = world.CreateObject("Path").AddComponent<Spline>();
    BuildLoop(world, spline, radius);
    // Scales the world speed by kLoopPoints over the circumference, so a longer loop gets a
    // smaller parameter speed. 1,000 actors give a circumference of 2,000 and 5 * 8 / 2000 = 0.02;
    // 10,000 actors give 0.002.
    const float speed = kActorSpeed * kLoopPoints / (2.0f * engine::kPi * radius);
    world.BeginActivationBatch();
    AddGameManager(world);
    for (int i = 0; i < actors; ++i) AddActor(world, spline, kLoopPoints * static_cast<float>(i) / actors, speed);
    // Integer division gives one zone per ten actors and none below ten, in which case the loop
    // body, with its division by zones, does not run. For 1,000 actors the parameters are 0.04,
    // 0.12 and so on up to 7.96.
    for (int j = 0, zones = actors / 10; j < zones; ++j) {
      const float t = kLoopPoints * (static_cast<float>(j) + 0.5f) / static_cast<float>(zones);
      // When the spline yields no point for t, the zone is placed at the origin instead.
      AddZone(world, spline.GetPointOnSpline(t, false).value_or(engine::Vec3::Zero));
    }
    world.EndActivationBatch();
    // Done during set-up, so any allocation it makes falls outside the counted frames.
    world.Physics().ReservePairs(static_cast<std::size_t>(actors));
  }

  void Frame() { world_->Step(kFrameDelta); }

  // Damage taken by all actors together: one point per zone entered.
  double DamageTaken() const {
    double damage = 0.0;
    for (auto* entity : world_->FindObjectsOfType<GameFramework::EC::Entity>()) {
      // Entities without a life component are skipped. The sum is kept in a double, so adding up
      // thousands of actors loses no points.
      if (const auto* life = entity->GetEntityComponent<LifeComponent>()) damage += kHealth - life->Health();
    }
    return damage;
  }

 private:
  std::unique_ptr<engine::World> world_;
};

// Runs one whole level per iteration. Building, reading the damage and destroying the level all
// happen with the library's timer paused, while a separate steady clock measures the frames for
// the counters.
void LevelActors(benchmark::State& state) {
  const int actors = static_cast<int>(state.range(0));
  double frameSeconds = 0.0;
  double allocationsAfterFirstFrame = 0.0;
  double damage = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<Level>(actors);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    level->Frame();
    // The count is read as a baseline instead of being reset, so allocations from set-up and the
    // first frame drop out of the difference below. The first frame still counts towards the time.
    const std::uint64_t afterFirstFrame = AllocationCounter::Count();
    for (int frame = 1; frame < kFrames; ++frame) level->Frame();
    allocationsAfterFirstFrame += static_cast<double>(AllocationCounter::Count() - afterFirstFrame);
    frameSeconds += std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
    state.PauseTiming();
    damage = level->DamageTaken();
    // Destroys the world while the timer is still paused. The damage must be read before this, as
    // it is computed from the live entities.
    level.reset();
    state.ResumeTiming();
    // Without this check a level whose actors never met a zone would still give plausible times,
    // but for less work than intended.
    if (damage <= 0.0) {
      state.SkipWithError("no actor took damage: the zones were never entered");
      break;
    }
  }
  using benchmark::Counter;
  state.counters["ms_per_frame"] = Counter(frameSeconds * 1e3, Counter::kAvgIterations);
  // Dividing by the actor count makes the two sizes comparable: 1 millisecond per frame with 1,000
  // actors is 1,000 nanoseconds each.
  state.counters["ns_per_actor_frame"] = Counter(frameSeconds * 1e9 / actors, Counter::kAvgIterations);
  state.counters["allocs_after_first_frame"] = Counter(allocationsAfterFirstFrame, Counter::kAvgIterations);
  // Holds the total of the last iteration, not an average, because damage is overwritten on each
  // pass.
  state.counters["damage_taken"] = damage;
}

// The unnamed namespace keeps this function local to its file, so other benchmark files can define
// the same name without a clash at link time.
double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Each Arg becomes state.range(0), the number of actors, and is reported as a separate benchmark.
// The tenfold step shows whether the cost per actor stays flat as the level grows.
BENCHMARK(LevelActors)
    ->Name("Level/Actors")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);

}  // namespace
}  // namespace bench
