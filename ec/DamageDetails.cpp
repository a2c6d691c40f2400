/*
 * Carries one exchange of damage from construction to delivery. The constructors settle which
 * sides count as damaged, and ApplyDamage sends each such side's positive amount through Hit, with
 * the other side as the causer.
 */
#include "ec/DamageDetails.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"

#include <utility>

namespace GameFramework::EC {

AF_REGISTER_TYPE(DamageDetails, void, "GameFramework.EC.DamageDetails");

DamageDetails::DamageDetails(Entity* attacker, Entity* receiver, float damageToReceiver, bool wasDamageToAttacker,
                             std::vector<engine::Ref<engine::Object>> damageObjects)
    : attacker(attacker),
      receiver(receiver),
      damageToReceiver(damageToReceiver),
      wasAttackerDamaged(wasDamageToAttacker),
      wasReceiverDamaged(!wasDamageToAttacker),
      damageObjects(std::move(damageObjects)) {}

DamageDetails::DamageDetails(Entity* attacker, Entity* receiver, float damageToAttacker, float damageToReceiver,
                             std::vector<engine::Ref<engine::Object>> damageObjects)
    : attacker(attacker),
      receiver(receiver),
      damageToAttacker(damageToAttacker),
      damageToReceiver(damageToReceiver),
      wasAttackerDamaged(true),
      wasReceiverDamaged(true),
      damageObjects(std::move(damageObjects)) {}

void DamageDetails::ApplyDamage() {
  if (applied) return;
  // The receiver is dealt with before the attacker. With 5 for the receiver and 0 for the
  // attacker, only the receiver is hit.
  if (wasReceiverDamaged && damageToReceiver > 0.0f) Hit(receiver.Get(), damageToReceiver, attacker.Get());
  if (wasAttackerDamaged && damageToAttacker > 0.0f) Hit(attacker.Get(), damageToAttacker, receiver.Get());
  // Set even when neither side could be hit, so one call uses the record up.
  applied = true;
}

// Only a missing target stops the hit; a causer that is gone is passed on as null.
void DamageDetails::Hit(Entity* target, float damage, Entity* causer) const {
  if (!target) return;
  if (LifeComponent* life = target->GetEntityComponent<LifeComponent>()) life->TakeDamage(damage, causer, damageObjects);
}

}  // namespace GameFramework::EC
