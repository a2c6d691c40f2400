#pragma once
// A homing missile: flies along its own forward direction, which bends
// towards its target, and damages the player once on contact. It is destroyed
// when its target is gone while it flies, and in any case after its lifetime,
// so that missed shots do not pile up in the level.

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class SceneObject;
}

class RPGMissile final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<RPGMissile>& fields);
  static constexpr float kDefaultLifetime = 10.0f;

  float movementSpeed = 5.0f;  // units per second
  float rotationSpeed = 1.0f;  // share of the turn towards the target per second
  float damageAmount = 20.0f;
  bool move = true;
  // Seconds of game time from the first run to the missile's destruction.
  float lifetime = kDefaultLifetime;
  // Invoked after the missile has damaged the player.
  engine::EventList<> onCollision;

  // What the missile homes on; set by the soldier that fired it.
  engine::SceneObject* Target() const { return target.Get(); }
  void SetTarget(engine::SceneObject* value) { target = value; }
  bool Executed() const { return executed; }

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  void Fly(const engine::SceneObject& homingTarget, float dt);

  engine::Ref<engine::SceneObject> target;
  bool executed = false;
};
