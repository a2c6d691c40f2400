/*
 * Checks that a Caravan can stop and restart the entities in its list, both by direct calls and
 * through a point of interest that fires when the player enters it. The fixture makes entities
 * that drive forward along z once play starts, and the tests compare their z before and after a
 * run of frames. An unchanged z means paused, a larger one means moving.
 */
#include "game/Caravan.h"

#include "ec/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "flow/PointOfInterest.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using GameFramework::EC::Entity;
using GameFramework::EC::MovementComponent;

class CaravanTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  // An entity driving forward from the start of play, or one without movement.
  Entity& AddEntity(const char* name, bool moves) {
    world.BeginActivationBatch();
    engine::SceneObject& object = world.CreateObject(name);
    auto& entity = object.AddComponent<Entity>();
    if (moves) {
      auto& movement = object.AddComponent<MovementComponent>();
      auto mode = std::make_shared<GameFramework::EC::DirectionalForwardMovementMode>();
      movement.movementModes.push_back(mode);
      // The same mode object is both listed in movementModes and made the current one, so the
      // entity has a mode to drive with when play starts.
      movement.SetMovementMode(mode);
      movement.startMode = GameFramework::EC::StartMode::StartOnPlay;
    }
    world.EndActivationBatch();
    return entity;
  }

  static float Z(const Entity& entity) { return entity.GetTransform().Position().z; }

  engine::World world;
};

TEST_F(CaravanTest, PausesAndResumesEveryListedEntityAndSkipsTheRest) {
  Entity& truck = AddEntity("Truck", true);
  Entity& jeep = AddEntity("Jeep", true);
  Entity& crate = AddEntity("Crate", false);
  Entity& gone = AddEntity("Gone", true);
  auto& caravan = world.CreateObject("Caravan").AddComponent<Caravan>();
  // Jeep comes last on purpose: the entries without movement, destroyed or null stand before it,
  // so a loop that stopped at one of them would leave it driving.
  caravan.movingEntities = {&truck, &crate, &gone, nullptr, &jeep};
  world.DestroyImmediate(gone.Owner());
  world.Run(5, kFrame);
  // Shows that the truck really was moving; otherwise the equal positions after the pause would
  // prove nothing.
  ASSERT_GT(Z(truck), 0.0f);

  caravan.PauseCaravanMovement();
  const float truckAt = Z(truck);
  const float jeepAt = Z(jeep);
  world.Run(10, kFrame);
  EXPECT_FLOAT_EQ(Z(truck), truckAt);
  EXPECT_FLOAT_EQ(Z(jeep), jeepAt);

  caravan.ResumeCaravanMovement();
  world.Run(10, kFrame);
  EXPECT_GT(Z(truck), truckAt);
  EXPECT_GT(Z(jeep), jeepAt);
}

TEST_F(CaravanTest, APointOfInterestThePlayerEntersPausesTheCaravan) {
  Entity& truck = AddEntity("Truck", true);
  auto& caravan = world.CreateObject("Caravan").AddComponent<Caravan>();
  caravan.movingEntities = {&truck};
  world.BeginActivationBatch();
  engine::SceneObject& zone = world.CreateObject("Checkpoint Gate");
  zone.AddComponent<engine::BoxCollider>().isTrigger = true;
  GameFramework::POI::POIInfo stop;
  stop.matchTag = "Player";
  stop.eventToCall.AddListener<Caravan>(caravan, [](Caravan& c) { c.PauseCaravanMovement(); });
  zone.AddComponent<GameFramework::POI::PointOfInterest>().pointOfInterestInfos.push_back(std::move(stop));
  world.EndActivationBatch();
  world.Run(5, kFrame);

  world.BeginActivationBatch();
  engine::SceneObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  player.AddComponent<engine::BoxCollider>();
  // Without gravity the player stays inside the zone, where both objects were created, instead of
  // falling out of it.
  player.AddComponent<engine::RigidBody>().useGravity = false;
  world.EndActivationBatch();
  // Two frames let the overlap be noticed and the pause take effect before the truck's position is
  // read as the reference.
  world.Run(2, kFrame);
  const float truckAt = Z(truck);
  world.Run(10, kFrame);
  EXPECT_FLOAT_EQ(Z(truck), truckAt) << "the player's entering paused it";
}

}  // namespace
