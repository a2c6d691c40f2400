/*
 * Builds the level in code through the scene builder. The managers come first, then the path, then
 * the player that follows it, and last the finish trigger. The order matters because the game
 * manager is given the level manager's address and the player's movement mode is given the path's.
 */
#include "RunLevel.h"

#include "FinishLine.h"
#include "builder/SceneBuilder.h"
#include "ec/Entity.h"
#include "engine/physics/RigidBody.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "movement/MovementComponent.h"
#include "movement/Spline.h"
#include "movement/SplineMovementMode.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GameFramework::EC;

// A straight path along z; each point's handles lie a third of the way to its neighbours.
Spline& BuildPath(builder::SceneBuilder& scene, const std::vector<float>& stops) {
  builder::ObjectBuilder path = scene.Object("Path");
  std::vector<SplinePoint> points;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    builder::ObjectBuilder point = path.Child("Point " + std::to_string(i)).At({0.0f, 0.0f, stops[i]});
    point.Child("H1").At({0.0f, 0.0f, -1.0f});
    point.Child("H2").At({0.0f, 0.0f, 1.0f});
    // The handles are added before this, so the point's object is complete when a SplinePoint is
    // made from it.
    points.emplace_back(&point.Object());
  }
  Spline& spline = path.Add<Spline>();
  spline.SetSplinePoints(std::move(points));
  return spline;
}

void BuildPlayer(builder::SceneBuilder& scene, Spline& path) {
  // FinishLine compares this tag, so changing it here alone would stop the player from winning.
  builder::ObjectBuilder player = scene.Object("Player").Tag("Player");
  player.Box({1.0f, 2.0f, 1.0f});
  player.Add<engine::RigidBody>([](engine::RigidBody& body) {
    body.isKinematic = true;  // moved by its movement mode, not by forces
    body.useGravity = false;
  });
  player.Add<Entity>();
  auto run = std::make_shared<SplineMovementMode>();
  run->spline = &path;
  run->movementSpeed = 0.5f;  // path points per second
  run->finalPos = 0.0f;       // run to the end of the path
  // The list and the current mode share one mode object, so both see the path and speed set above.
  player.Add<MovementComponent>([&run](MovementComponent& movement) {
    movement.startMode = StartMode::StartOnPlay;
    movement.movementModes.push_back(run);
    movement.SetMovementMode(run);
  });
}

}  // namespace

void BuildRunLevel(engine::World& world) {
  builder::SceneBuilder scene(world);
  builder::ObjectBuilder manager = scene.Object("GameManager");
  auto& level = manager.Add<GameFramework::LevelManager>();
  manager.Add<GameFramework::GameManager>([&level](GameFramework::GameManager& game) { game.levelManager = &level; });

  Spline& path = BuildPath(scene, {0.0f, 10.0f, 20.0f});
  BuildPlayer(scene, path);
  // At z 18 the finish lies 2 units before the last stop at 20, so the player meets it while still
  // on the path.
  scene.Object("Finish").At({0.0f, 0.0f, 18.0f}).Trigger({6.0f, 4.0f, 1.0f}).Add<FinishLine>();
}
