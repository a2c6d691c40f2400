#pragma once
// Gives an entity health: the one place where health changes. It takes damage
// and heals, dies at zero health, can be revived, and reports each of these
// through its events (the static death event for every entity of the world).

#include "ec/DamageObjects.h"
#include "ec/EntityComponent.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/scene/WorldEvent.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace GameFramework::EC {

class Entity;

class LifeComponent : public EntityComponent {
 public:
  static void DeclareFields(engine::FieldDeclaration<LifeComponent>& fields);
  using OnTakeDamage = engine::Event<float /*damage*/, bool /*didDie*/, DamageObjects>;
  using OnHeal = engine::Event<float /*healAmount*/, bool /*didRevive*/, bool /*didReachFullHealth*/, DamageObjects>;
  using OnRevive = engine::Event<>;
  // `deathCauser` is none when nothing (or nothing still existing) caused the death.
  using OnDie = engine::Event<engine::SceneObject& /*died*/, engine::SceneObject* /*deathCauser*/>;
  // `dead` is none when a death handler has already destroyed the entity outright.
  using OnAnyEntityDie = engine::Event<Entity* /*dead*/, engine::SceneObject* /*deathCauser*/>;

 private:
  // The game state of a run, kept by its world.
  struct RunState {
    OnAnyEntityDie onAnyEntityDie;
  };

 public:

  // `health` is the editor value: the starting and the maximum health.
  explicit LifeComponent(float health = 100.0f) : health(health) {}

  bool destroyOnDeath = false;  // also forbids Revive and healing the dead
  float timeToDestroyAfterDeath = 1.5f;  // seconds

  // Raised for every entity of the world that dies.
  static constexpr engine::WorldEvent<&RunState::onAnyEntityDie> onAnyEntityDieDelegate{};
  OnTakeDamage onTakeDamageDelegate;  // a hit that leaves the entity alive
  OnHeal onHealDelegate;
  OnRevive onReviveDelegate;
  OnDie onDieDelegate;
  engine::EventList<> OnDeathEvent;  // invoked last on death

  bool IsAlive() const { return isAlive; }
  float Health() const { return health; }
  float HealthWarningThreshold() const { return healthWarningThreshold; }
  void SetHealthWarningThreshold(float threshold) { healthWarningThreshold = threshold; }
  // The cap of healing and the health of a full revival.
  float MaximumHealth() const { return initialHealthCache; }
  void SetMaximumHealth(float maximum) { initialHealthCache = maximum; }
  // False ignores all damage (protection).
  bool CanTakeDamage() const { return canTakeDamage; }
  void SetCanTakeDamage(bool can) { canTakeDamage = can; }
  // False ignores all heals.
  bool CanHeal() const { return canHeal; }
  void SetCanHeal(bool can) { canHeal = can; }

  void TakeDamage(float damage, Entity* damageCauser, DamageObjects damageObjects);
  void TakeDamage(float damage) { TakeDamage(damage, nullptr, {}); }
  // The healer is not used; it is there for callers that have one.
  void Heal(float healAmount, Entity* healer, DamageObjects healObjects);
  void Heal(float healAmount) { Heal(healAmount, nullptr, {}); }
  void Die(engine::SceneObject* deathCauser);
  // `newHealth` <= 0 restores the maximum; otherwise `resetHealth` sets it, else the
  // current health stays (0 after a death).
  void Revive(float newHealth = -1.0f, bool resetHealth = true);
  // Named by event lists; the entity's sounds are played by its audio component.
  void PlayTakeDamageSound() {}

  void OnInit() override;
  void OnUpdate(float) override {}
  // Health is part of what a replay must reproduce.
  void HashState(engine::StateHasher& hasher) const override;

 private:
  bool RefusesNaN(float amount, const char* operation) const;

  bool isAlive = false;
  float health;
  float healthWarningThreshold = 20.0f;
  float initialHealthCache = 0.0f;
  bool canTakeDamage = false;
  bool canHeal = false;
};

}  // namespace GameFramework::EC
