#pragma once
// An enemy that fires homing missiles at the player every few seconds while
// the player is within range. Its shot timer runs only while the player is in
// range, so leaving and coming back resumes the count where it was.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class SceneObject;
}

class RPGSoldier final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<RPGSoldier>& fields);
  // Where missiles start, and their first orientation.
  engine::Ref<engine::SceneObject> muzzle;
  // Carries an RPGMissile.
  engine::Ref<engine::SceneObject> missileTemplate;
  float shootTime = 2.0f;  // seconds between shots
  float activationDistance = 50.0f;

  // Whether the target was in range at the last frame.
  bool Shooting() const { return shoot; }
  // Seconds since the last shot, counted in range only; back to 0 at each shot.
  float ShootTimer() const { return shootTimer; }
  engine::SceneObject* Target() const { return target.Get(); }

  // Fires one missile at the target now; without a muzzle or a template nothing.
  void Shoot();

  void Start() override;
  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  float shootTimer = 0.0f;  // seconds since the last shot, counted in range only
  engine::Ref<engine::SceneObject> target;
  bool shoot = false;
};
