#pragma once
// Marks the player's scene object (tagged "Player"), holds the player's
// entity, and can end the level as won after a delay.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class SceneObject;
}

namespace GameFramework {

namespace EC {
class Entity;
}

class PlayerController final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<PlayerController>& fields);
  // The player's entity; taken from the same object on creation.
  engine::Ref<EC::Entity> entity;
  // Optional; its local z drives GetFinalVelocity.
  engine::Ref<engine::SceneObject> marker;

  // 20 without a marker; else from about 6.546 (marker z at or below
  // 4.929103) up to 20 (z at or above 29.81007).
  float GetFinalVelocity() const;
  // After `delay` seconds of game time: EndGame(true), then the kill count-up
  // on the level-complete screen (even when the level had already ended).
  void DelayedEndGame(float delay);

  EC::Entity* Entity() const;
  void SetEntity(EC::Entity* value);

  void Awake() override;

 private:
  engine::Routine DelayedEG(float delay);
};

}  // namespace GameFramework
