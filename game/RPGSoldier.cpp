/*
 * Measures the distance to the player each frame and, while in range, counts up to the next shot.
 * Start looks up the player and fills the timer; Update decides on range and time, and Shoot makes
 * the missile and gives it its target. Without a target Update never fires.
 */
#include "game/RPGSoldier.h"

#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerController.h"
#include "game/RPGMissile.h"

AF_REGISTER_TYPE(RPGSoldier, engine::Component, "RPGSoldier");
AF_REGISTER_FIELDS(RPGSoldier, engine::Component);
AF_REGISTER_METHOD(RPGSoldier, "Shoot", &RPGSoldier::Shoot);

void RPGSoldier::Start() {
  const GameFramework::LevelManager* level = GameFramework::GameManager::Level();
  if (GameFramework::PlayerController* player = level ? level->GetPlayerController() : nullptr) {
    // Looked up this once: if there is no level or player yet, the soldier stays idle.
    target = &player->Owner();
  }
  // The first shot comes on the first frame in range.
  shootTimer = shootTime;
  if (!muzzle || !missileTemplate) engine::Debug::LogWarning(ToString() + ": no muzzle or missile template; it shoots nothing.");
}

void RPGSoldier::Update() {
  const engine::SceneObject* player = target.Get();
  // The limit is inclusive, so a player exactly at activationDistance is shot at.
  shoot = player && engine::Vec3::Distance(GetTransform().Position(), player->GetTransform().Position()) <=
                        activationDistance;
  if (!shoot) return;
  shootTimer += engine::Time::DeltaTime();
  if (shootTimer >= shootTime) {
    // The surplus is dropped and a long frame gives one missile at most: with 2 s between shots
    // and 0.3 s frames, a count from 0 fires at 2.1 s and the extra 0.1 s is lost.
    shootTimer = 0.0f;
    Shoot();
  }
}

// Can also be called by its registered name, which ignores range and leaves the timer running.
void RPGSoldier::Shoot() {
  const engine::SceneObject* muzzleObject = muzzle.Get();
  const engine::SceneObject* source = missileTemplate.Get();
  if (!muzzleObject || !source) return;
  const engine::Transform& from = muzzleObject->GetTransform();
  engine::SceneObject& missile = Owner().GetWorld().Instantiate(*source, from.Position(), from.Rotation());
  if (auto* homing = missile.GetComponent<RPGMissile>()) {
    // Needed before the missile's first Update, which destroys a moving missile that has no live
    // target.
    homing->SetTarget(target.Get());
  } else {
    engine::Debug::LogWarning(ToString() + ": the missile template has no RPGMissile; the copy flies nowhere.");
  }
}

void RPGSoldier::DeclareFields(engine::FieldDeclaration<RPGSoldier>& fields) {
  fields.Add("muzzle", &RPGSoldier::muzzle);
  fields.Add("missileTemplate", &RPGSoldier::missileTemplate);
  fields.Add("shootTime", &RPGSoldier::shootTime);
  fields.Add("activationDistance", &RPGSoldier::activationDistance);
}
