#pragma once
// A world with a game manager (for the effects' persistent routines), zones
// made of a trigger box, an Effector and property components, and entities
// that touch them. Zones and entities are built in an activation batch, so a
// test sets fields before the hooks run. Contacts are handed to the zone
// through its contact hooks, as the physics step does, unless a test moves
// objects through the physics world.

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "effectors/Effector.h"
#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace effectorstest {

using GameFramework::TriggerType;
using GameFramework::Effectors::Effector;

class EffectorFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  void SetUp() override {
    engine::Debug::Clear();
    engine::SceneObject& manager = world.CreateObject("GameManager");
    auto& level = manager.AddComponent<GameFramework::LevelManager>();
    manager.AddComponent<GameFramework::GameManager>().levelManager = &level;
  }

  // A zone reacting to objects tagged "Player"; `configure` adds its
  // properties and sets fields before any hook runs.
  Effector& MakeZone(const std::function<void(engine::SceneObject&, Effector&)>& configure,
                     const engine::Vector3& position = engine::Vector3(0.0f)) {
    world.BeginActivationBatch();
    engine::SceneObject& object = world.CreateObject("Zone");
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = engine::Vector3(2.0f);
    box.isTrigger = true;
    Effector& zone = object.AddComponent<Effector>();
    zone.targetTag = "Player";
    configure(object, zone);
    world.EndActivationBatch();
    return zone;
  }

  // An entity tagged "Player" with a collider, a movement component (base
  // speed 5, not started) and a life component of 100.
  engine::SceneObject& MakePlayer(const engine::Vector3& position = engine::Vector3(10.0f, 0.0f, 0.0f),
                                  const std::string& tag = "Player") {
    world.BeginActivationBatch();
    engine::SceneObject& object = world.CreateObject("Player");
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>();
    object.AddComponent<GameFramework::EC::Entity>();
    auto& movement = object.AddComponent<GameFramework::EC::MovementComponent>();
    auto mode = std::make_shared<GameFramework::EC::DirectionalForwardMovementMode>();
    mode->movementSpeed = 5.0f;
    movement.movementModes.push_back(mode);
    movement.SetMovementMode(mode);
    object.AddComponent<GameFramework::EC::LifeComponent>(100.0f);
    world.EndActivationBatch();
    Step();  // the entity initialises its components when first enabled
    return object;
  }

  static engine::Collider& ColliderOf(engine::SceneObject& object) {
    return *object.GetComponent<engine::Collider>();
  }
  static GameFramework::EC::MovementMode& ModeOf(engine::SceneObject& object) {
    return *object.GetComponent<GameFramework::EC::MovementComponent>()->CurrentMovementMode();
  }
  static GameFramework::EC::LifeComponent& LifeOf(engine::SceneObject& object) {
    return *object.GetComponent<GameFramework::EC::LifeComponent>();
  }

  // Hands the zone a contact of `kind`, as the physics step would.
  static void Touch(Effector& zone, engine::SceneObject& other, TriggerType kind = TriggerType::Enter) {
    engine::Collider& collider = ColliderOf(other);
    switch (kind) {
      case TriggerType::Enter: zone.OnTriggerEnter(collider); break;
      case TriggerType::Stay: zone.OnTriggerStay(collider); break;
      case TriggerType::Exit: zone.OnTriggerExit(collider); break;
    }
  }

  void Step(int frames = 1) { world.Run(frames, kFrame); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::World world;
};

}  // namespace effectorstest
