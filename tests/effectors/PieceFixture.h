#pragma once
// A running level whose player (tagged "Player") has a collider, an entity, a
// movement component running forward at 10 m/s when started, and 100 health.
// Pieces are trigger zones (or solid boxes) created during play; Touch walks
// the player into one for one frame and out again.

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/physics/BoxCollider.h"
#include "flow/LevelFixture.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace effectortest {

class PieceFixture : public flowtest::LevelFixture {
 protected:
  static constexpr float kSpeed = 10.0f;
  static constexpr engine::Vector3 kAway{0.0f, 0.0f, -100.0f};

  void SetUp() override {
    customize = [](flowtest::LevelBuild& build) {
      engine::SceneObject& player = *build.player;
      player.GetTransform().SetPosition(kAway);
      player.AddComponent<engine::BoxCollider>();
      player.AddComponent<GameFramework::EC::Entity>();
      auto& movement = player.AddComponent<GameFramework::EC::MovementComponent>();
      auto mode = std::make_shared<GameFramework::EC::DirectionalForwardMovementMode>();
      mode->movementSpeed = kSpeed;
      movement.movementModes.push_back(mode);
      movement.SetMovementMode(mode);
      player.AddComponent<GameFramework::EC::LifeComponent>(100.0f);
    };
    Boot();
    GameFramework::GameManager::StartGame();
  }

  engine::SceneObject& Player() const { return *world.FindWithTag("Player"); }
  GameFramework::EC::MovementComponent& Movement() const {
    return *Player().GetComponent<GameFramework::EC::MovementComponent>();
  }
  float Speed() const { return Movement().CurrentMovementMode()->movementSpeed; }
  float SpeedModifier() const { return Movement().CurrentMovementMode()->MovementSpeedModifier(); }
  GameFramework::EC::LifeComponent& Life() const { return *Player().GetComponent<GameFramework::EC::LifeComponent>(); }

  // A 2 m piece at `position`, a trigger zone unless `solid`, set up by
  // `configure` before its hooks run.
  template <class T>
  T& Piece(const std::string& name, const engine::Vector3& position, const std::function<void(T&)>& configure = {},
           bool solid = false) {
    world.BeginActivationBatch();
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = !solid;
    box.size = {2.0f, 2.0f, 2.0f};
    T& piece = object.AddComponent<T>();
    if (configure) configure(piece);
    world.EndActivationBatch();
    return piece;
  }

  // Frames until a physics step has run (a few at most: none runs while paused).
  void StepPhysics() {
    const std::uint64_t steps = world.GetTime().fixedStepCount;
    for (int frame = 0; frame < 4 && world.GetTime().fixedStepCount == steps; ++frame) Step();
  }

  // One physics step inside the piece, then one away from it.
  void Touch(const engine::Component& piece, engine::SceneObject* visitor = nullptr) {
    const engine::Ref<engine::SceneObject> object(visitor ? *visitor : Player());
    object->GetTransform().SetPosition(piece.GetTransform().Position());
    StepPhysics();
    if (object) object->GetTransform().SetPosition(kAway);
    StepPhysics();
  }
};

}  // namespace effectortest
