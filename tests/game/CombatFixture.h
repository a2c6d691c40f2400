#pragma once
// A running level for the combat tests: the level fixture's single level,
// with the player (at the origin, tagged "Player") an entity with a life of
// 100, the game started. `configurePlayer` runs in the level's recipe.

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "flow/LevelFixture.h"

#include <functional>

namespace combattest {

class CombatFixture : public flowtest::LevelFixture {
 protected:
  std::function<void(engine::SceneObject& player)> configurePlayer;

  void SetUp() override {
    customize = [this](flowtest::LevelBuild& build) {
      build.player->AddComponent<GameFramework::EC::Entity>();
      build.player->AddComponent<GameFramework::EC::LifeComponent>(100.0f);
      if (configurePlayer) configurePlayer(*build.player);
    };
    Boot(1);
    GameFramework::GameManager::StartGame();
  }

  engine::SceneObject& Player() const { return Level().GetPlayerController()->Owner(); }
  GameFramework::EC::LifeComponent& PlayerLife() const {
    return *Player().GetComponent<GameFramework::EC::LifeComponent>();
  }
  void PlacePlayer(const engine::Vector3& position) const { Player().GetTransform().SetPosition(position); }

  // An object at `position` with a T whose fields `configure` sets before its hooks run.
  template <class T, class F>
  T& Spawn(const char* name, const engine::Vector3& position, F&& configure) {
    world.BeginActivationBatch();
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    T& component = object.AddComponent<T>();
    configure(component);
    world.EndActivationBatch();
    return component;
  }
};

}  // namespace combattest
