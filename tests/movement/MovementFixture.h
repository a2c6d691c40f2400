#pragma once
// A world with one entity that moves through a MovementComponent, built in an
// activation batch so that tests set the fields first.

#include "ec/Entity.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"
#include "movement/MovementComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace movementtest {

constexpr float kFrame = 0.1f;

class MovementFixture : public ::testing::Test {
 protected:
  using MovementComponent = GameFramework::EC::MovementComponent;

  void SetUp() override { engine::Debug::Clear(); }

  // Adds the entity; `configure` runs before any hook of its components.
  MovementComponent& MakeMover(std::shared_ptr<GameFramework::EC::MovementMode> mode,
                               const std::function<void(engine::SceneObject&, MovementComponent&)>& configure = {}) {
    world.BeginActivationBatch();
    engine::SceneObject& object = world.CreateObject("Mover");
    object.AddComponent<GameFramework::EC::Entity>();
    MovementComponent& movement = object.AddComponent<MovementComponent>();
    movement.movementModes.push_back(mode);
    movement.SetMovementMode(mode);
    if (configure) configure(object, movement);
    world.EndActivationBatch();
    movement.onMoveCompleteDelegate.Subscribe([this] { ++completions; });
    mover = &object;
    return movement;
  }

  engine::Transform& MoverTransform() const { return mover->GetTransform(); }

  engine::World world;
  engine::SceneObject* mover = nullptr;
  int completions = 0;
};

}  // namespace movementtest
