/*
 * Lets contacts of objects tagged "Player" through, counts them and acts by the hazard's category,
 * then may destroy the hazard. Trigger and solid contacts share InhibitPlayer as their one entry.
 * Losing the level goes through GameManager, while damage and stun work on components found on the
 * player's object. The stun is the one action that lasts beyond the contact call, as a routine
 * started on this component.
 */
#include "effectors/Inhibitor.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "movement/MovementComponent.h"
#include "engine/serialization/FieldDeclaration.h"

AF_REGISTER_TYPE(Inhibitor, engine::Component, "Inhibitor");
AF_REGISTER_FIELDS(Inhibitor, engine::Component);

using GameFramework::GameManager;
using GameFramework::EC::Entity;
using GameFramework::EC::LifeComponent;
using GameFramework::EC::MovementComponent;

void Inhibitor::OnCollisionEnter(const engine::Collision& collision) { InhibitPlayer(*collision.collider); }

void Inhibitor::InhibitPlayer(engine::Collider& other) {
  engine::SceneObject& player = other.Owner();
  if (!player.CompareTag("Player")) return;
  // Counted before the category is looked at, so contacts with an Attacker, which does nothing to
  // the player here, count as well.
  ++numberOfCollisions;
  switch (inhibitorCategory) {
    case InhibitorType::Fall: Fall(player); break;
    case InhibitorType::Obstacle: Obstruct(player); break;
    case InhibitorType::Attacker: break;
    // Reached by a value outside the declared categories. It only warns, and the destruction below
    // still applies.
    default: engine::Debug::LogWarning(Owner().Name() + ": Unknown Inhibitor Type. Please check!!!"); break;
  }
  if (destroysUponCollision) Owner().GetWorld().Destroy(Owner());
}

// The loss may respawn the player at a checkpoint instead: then it stays.
void Inhibitor::Fall(engine::SceneObject& player) {
  GameManager::EndGame(false);
  // Read after EndGame, because that call can settle whether the game is over or goes on.
  if (GameManager::gameEnded) player.GetWorld().Destroy(player);
}

void Inhibitor::Obstruct(engine::SceneObject& player) {
  // The order of the branches sets the priority: with both flags on, the player is damaged and not
  // stunned. With neither, the contact loses the level.
  if (isDamager) {
    Entity* entity = player.GetComponent<Entity>();
    LifeComponent* life = entity ? entity->GetEntityComponent<LifeComponent>() : nullptr;
    if (life) {
      life->TakeDamage(damageAmount);
    } else if (!entity) {
      // The warning is for a player without an Entity; an Entity that has no life component is
      // passed over silently.
      engine::Debug::LogWarning(ToString() + ": " + player.Name() + " has no Entity to damage.");
    }
  } else if (isStunner) {
    if (auto* movement = player.GetComponent<MovementComponent>()) {
      StartRoutine(Stun(movement));
    } else {
      engine::Debug::LogWarning(ToString() + ": " + player.Name() + " has no MovementComponent to stun.");
    }
  } else {
    GameManager::EndGame(false);
  }
}

engine::Routine Inhibitor::Stun(engine::Ref<MovementComponent> movement) {
  // Used unchecked because Obstruct starts the routine right after finding the component. After
  // the wait the player may be gone, so the reference is resolved again before resuming.
  movement->PauseMove();
  co_await engine::Seconds(stunTime);
  if (MovementComponent* live = movement.Get()) live->ResumeMove();
}

void Inhibitor::DeclareFields(engine::FieldDeclaration<Inhibitor>& fields) {
  fields.Add("inhibitorCategory", &Inhibitor::inhibitorCategory);
  fields.Add("isDamager", &Inhibitor::isDamager);
  fields.Add("damageAmount", &Inhibitor::damageAmount).ShowWhen("isDamager", true);
  fields.Add("isStunner", &Inhibitor::isStunner);
  fields.Add("stunTime", &Inhibitor::stunTime).ShowWhen("isStunner", true);
  fields.Add("destroysUponCollision", &Inhibitor::destroysUponCollision);
}
