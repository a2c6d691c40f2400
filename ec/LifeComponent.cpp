/*
 * Changes health and turns each change into events. TakeDamage hands over to Die when health runs
 * out, and Heal goes through Revive first when the entity is dead. OnInit must run before any of
 * this counts: until then the component is neither alive nor open to damage or healing. The
 * destroyOnDeath flag makes death final, so Heal and Revive both turn away.
 */
#include "ec/LifeComponent.h"

#include "ec/Entity.h"
#include "engine/core/Debug.h"
#include "engine/core/StateHasher.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <charconv>
#include <cmath>
#include <string>

namespace GameFramework::EC {

AF_REGISTER_TYPE(LifeComponent, EntityComponent, "GameFramework.EC.LifeComponent");
AF_REGISTER_FIELDS(LifeComponent, EntityComponent);
AF_REGISTER_METHOD(
    LifeComponent, "TakeDamage", +[](LifeComponent& life, float damage) { life.TakeDamage(damage); });
AF_REGISTER_METHOD(
    LifeComponent, "Heal", +[](LifeComponent& life, float amount) { life.Heal(amount); });
AF_REGISTER_METHOD(LifeComponent, "Revive", +[](LifeComponent& life) { life.Revive(); });

namespace {
// The shortest text that reads back as the same float ("30", "1.5").
std::string NumberText(float value) {
  // Ample room: the shortest form of a float, such as -1.1754944e-38, stays well under 32
  // characters, so the conversion cannot run out of space.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

void LifeComponent::HashState(engine::StateHasher& hasher) const { hasher.AddFloat(health); }

void LifeComponent::OnInit() {
  isAlive = true;
  // The health held at this moment becomes the maximum, replacing any maximum set earlier.
  initialHealthCache = health;
  canTakeDamage = true;
  canHeal = true;
}

// A NaN amount would make health NaN for good: never zero, never capped.
bool LifeComponent::RefusesNaN(float amount, const char* operation) const {
  if (!std::isnan(amount)) return false;
  engine::Debug::LogWarning(std::string(operation) + " of " + ToString() + " ignored a NaN amount.");
  return true;
}

void LifeComponent::TakeDamage(float damage, Entity* damageCauser, DamageObjects damageObjects) {
  if (!isAlive || !canTakeDamage || RefusesNaN(damage, "TakeDamage")) return;
  health -= damage;
  // With health 30, a hit of 10 leaves 20 and raises onTakeDamageDelegate. A hit of 50 gives -20,
  // which is set to 0 and leads to Die; the damage event is not raised for that hit.
  if (health <= 0.0f) {
    health = 0.0f;
    const bool causerExists = damageCauser && damageCauser->State() != engine::ObjectState::Destroyed;
    Die(causerExists ? &damageCauser->Owner() : nullptr);
    return;
  }
  onTakeDamageDelegate.Raise(damage, false, damageObjects);
}

void LifeComponent::Die(engine::SceneObject* deathCauser) {
  if (!isAlive) return;
  // Cleared before the events, so a handler that deals more damage or calls Die again returns
  // early and the death is reported once.
  isAlive = false;
  engine::SceneObject& self = Owner();
  onDieDelegate.Raise(self, deathCauser);
  onAnyEntityDieDelegate.Raise(entity.Get(), deathCauser);
  if (destroyOnDeath) self.GetWorld().Destroy(self, timeToDestroyAfterDeath);
  OnDeathEvent.Invoke();
}

void LifeComponent::Heal(float healAmount, Entity* /*healer*/, DamageObjects healObjects) {
  if (!isAlive && destroyOnDeath) return;
  if (!canHeal || RefusesNaN(healAmount, "Heal")) return;
  const bool didRevive = !isAlive;
  // Revive without arguments restores the maximum. With a maximum of 100, healing a dead entity by
  // 20 therefore goes to 100, then 120, and is capped to 100.
  if (didRevive) Revive();
  health += healAmount;
  engine::Debug::Log(Owner().Name() + " took " + NumberText(healAmount) + " healing!");
  if (health > initialHealthCache) health = initialHealthCache;
  engine::Debug::Log(NumberText(health) + " " + NumberText(initialHealthCache));
  // Reports the amount asked for, not the amount gained: at 90 of 100, a heal of 30 ends at 100
  // and still reports 30.
  onHealDelegate.Raise(healAmount, didRevive, health == initialHealthCache, healObjects);
}

void LifeComponent::Revive(float newHealth, bool resetHealth) {
  if (destroyOnDeath || RefusesNaN(newHealth, "Revive")) return;
  // With a maximum of 100, the default -1 gives 100 and Revive(50) gives 50, while Revive(50,
  // false) leaves health as it is.
  if (newHealth <= 0.0f) {
    health = initialHealthCache;
  } else if (resetHealth) {
    health = newHealth;
  }
  isAlive = true;
  onReviveDelegate.Raise();
}

void LifeComponent::DeclareFields(engine::FieldDeclaration<LifeComponent>& fields) {
  fields.Add("health", &LifeComponent::health);
  fields.Add("healthWarningThreshold", &LifeComponent::healthWarningThreshold);
  fields.Add("destroyOnDeath", &LifeComponent::destroyOnDeath);
  fields.Add("timeToDestroyAfterDeath", &LifeComponent::timeToDestroyAfterDeath).ShowWhen("destroyOnDeath", true);
  fields.Add("OnDeathEvent", &LifeComponent::OnDeathEvent);
}

}  // namespace GameFramework::EC
