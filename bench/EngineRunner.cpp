/*
 * Builds the movers and trigger zones as scene objects in an engine world, then advances that
 * world by one frame delta per call. The movers' scripts write their results straight into
 * counts_, so no results are gathered here after a step.
 */
#include "bench/EngineRunner.h"

#include "bench/RunnerMover.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace bench {
namespace {

constexpr int kMoverLayer = 8;
constexpr int kZoneLayer = 9;

engine::Vector3 ToVector(const runner::Point& point) { return {point.x, point.y, point.z}; }

}  // namespace

EngineRunner::EngineRunner(int movers) : world_(std::make_unique<engine::World>()) {
  engine::World& world = *world_;
  // As in the direct Bullet version: movers meet only zones.
  engine::Physics::IgnoreLayerCollision(kMoverLayer, kMoverLayer, true);
  // Set before the objects are created, so the filter already holds when they are activated.
  engine::Physics::IgnoreLayerCollision(kZoneLayer, kZoneLayer, true);
  world.BeginActivationBatch();
  for (int i = 0; i < movers; ++i) {
    engine::SceneObject& object = world.CreateObject("Mover");
    object.SetLayer(kMoverLayer);
    object.GetTransform().SetPosition(ToVector(runner::MoverStart(i)));
    object.AddComponent<engine::BoxCollider>().size = engine::Vector3(2.0f * runner::kMoverHalfSize);
    // The mover keeps a pointer into this runner, which therefore cannot be copied and declares
    // counts_ before world_, so that the counts outlive the world.
    object.AddComponent<RunnerMover>().counts = &counts_;
  }
  for (int j = 0, zones = runner::ZoneCount(movers); j < zones; ++j) {
    engine::SceneObject& object = world.CreateObject("Zone");
    object.SetLayer(kZoneLayer);
    object.GetTransform().SetPosition(ToVector(runner::ZoneCentre(j)));
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = engine::Vector3(2.0f * runner::kZoneHalfSize);
    box.isTrigger = true;
  }
  world.EndActivationBatch();
  // A mover reaches one zone at most: one pair each, as the Bullet version reserves.
  world.Physics().ReservePairs(static_cast<std::size_t>(movers));
}

// Defined here because the header only forward-declares World, and unique_ptr needs the complete
// type to delete it.
EngineRunner::~EngineRunner() = default;

void EngineRunner::Frame() { world_->Step(runner::kFrameDelta); }

}  // namespace bench
