#pragma once
// A hazard piece of a level, acting on every contact of the player (a trigger
// entered or a solid collision started): a fall zone loses the level, an
// obstacle damages, stuns or, plain, loses the level. A stun runs as a routine
// of the piece, so it stops where it is when the piece goes.

#include "effectors/InhibitorType.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class SceneObject;
struct Collision;
}  // namespace engine

namespace GameFramework::EC {
class MovementComponent;
}

class Inhibitor final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Inhibitor>& fields);
  InhibitorType inhibitorCategory = InhibitorType::Fall;
  // Editor group "Damaging Properties".
  bool isDamager = false;
  float damageAmount = 10.0f;
  // Editor group "Stunning Properties"; only when isDamager is off.
  bool isStunner = false;
  float stunTime = 0.5f;  // seconds of game time
  // Destroys itself after acting.
  bool destroysUponCollision = false;

  // Player contacts so far. Unlike an accelerator, the hazard acts on each one.
  std::int32_t NumberOfCollisions() const { return numberOfCollisions; }

  void OnTriggerEnter(engine::Collider& other) override { InhibitPlayer(other); }
  void OnCollisionEnter(const engine::Collision& collision) override;


 private:
  void InhibitPlayer(engine::Collider& other);
  void Fall(engine::SceneObject& player);
  void Obstruct(engine::SceneObject& player);
  engine::Routine Stun(engine::Ref<GameFramework::EC::MovementComponent> movement);

  std::int32_t numberOfCollisions = 0;
};
