#pragma once
// A one-shot record of an exchange of damage between two entities; applying it
// hands each damaged side's life component its amount, at most once.

#include "ec/DamageObjects.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace GameFramework::EC {

class Entity;

class DamageDetails {
 public:
  // One side takes `damageToReceiver`: the receiver, or with `wasDamageToAttacker`
  // only the attacker, which is then marked damaged but given no amount.
  DamageDetails(Entity* attacker, Entity* receiver, float damageToReceiver, bool wasDamageToAttacker = false,
                std::vector<engine::Ref<engine::Object>> damageObjects = {});
  // Both sides take their amounts.
  DamageDetails(Entity* attacker, Entity* receiver, float damageToAttacker, float damageToReceiver,
                std::vector<engine::Ref<engine::Object>> damageObjects);

  // Skips a side whose entity is gone or carries no life component.
  void ApplyDamage();

  engine::Ref<Entity> attacker;
  engine::Ref<Entity> receiver;
  float damageToAttacker = 0.0f;
  float damageToReceiver = 0.0f;
  bool wasAttackerDamaged = false;
  bool wasReceiverDamaged = false;
  std::vector<engine::Ref<engine::Object>> damageObjects;
  bool applied = false;

 private:
  void Hit(Entity* target, float damage, Entity* causer) const;
};

}  // namespace GameFramework::EC
