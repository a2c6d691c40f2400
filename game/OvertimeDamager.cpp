/*
 * Compares the player's position with this object's once per frame and takes health in proportion
 * to frame time while the player is near and behind. The pause state and the damage switch are
 * tested first, so neither the start event nor the damage can happen while either blocks.
 */
#include "game/OvertimeDamager.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerController.h"

AF_REGISTER_TYPE(OvertimeDamager, engine::Component, "OvertimeDamager");
AF_REGISTER_FIELDS(OvertimeDamager, engine::Component);
AF_REGISTER_METHOD(OvertimeDamager, "SetDoDamage", &OvertimeDamager::SetDoDamage);

namespace {
// In world units and compared strictly, so a player exactly 50 away takes nothing.
constexpr float kReach = 50.0f;
}  // namespace

void OvertimeDamager::Update() {
  using GameFramework::GameManager;
  if (GameManager::IsGamePaused() || !doDamage) return;
  const GameFramework::LevelManager* level = GameManager::Level();
  GameFramework::PlayerController* player = level ? level->GetPlayerController() : nullptr;
  if (!player) return;
  const engine::Vector3 position = GetTransform().Position();
  const engine::Vector3 playerPosition = player->GetTransform().Position();
  // Behind means a smaller world z, whatever way either one faces: at z 30 this object reaches a
  // player at z 0 on the same line, and stops once the player's z is 30.
  if (!(position.z > playerPosition.z && engine::Vec3::Distance(position, playerPosition) < kReach)) return;
  if (!started) {
    onStartDamaging.Invoke();
    // Nothing here clears this again, so leaving and returning does not repeat the event.
    started = true;
  }
  GameFramework::EC::Entity* entity = player->Entity();
  if (auto* life = entity ? entity->GetEntityComponent<GameFramework::EC::LifeComponent>() : nullptr) {
    // At 4 per second, a frame of 0.02 s takes 0.08.
    life->TakeDamage(damagePerSecond * engine::Time::DeltaTime());
  }
}

void OvertimeDamager::DeclareFields(engine::FieldDeclaration<OvertimeDamager>& fields) {
  fields.Add("damagePerSecond", &OvertimeDamager::damagePerSecond);
  fields.Add("DoDamage", &OvertimeDamager::DoDamage, &OvertimeDamager::SetDoDamage);
  fields.Add("onStartDamaging", &OvertimeDamager::onStartDamaging);
}
