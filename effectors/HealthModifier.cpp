/*
 * Heals or damages the contact's life component and later reverses the difference it measured. The
 * contact handler passes a routine to StartPersistent. Its apply step reads the health on both
 * sides of the change and leaves the signed difference to the undo step, which makes the opposite
 * call.
 */
#include "effectors/HealthModifier.h"

#include "ec/LifeComponent.h"
#include "engine/physics/Collider.h"
#include "utility/SceneObjectExtensions.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(HealthModifier, BaseEffectorProperty, "GameFramework.Effectors.HealthModifier");
AF_REGISTER_FIELDS(HealthModifier, BaseEffectorProperty);

void HealthModifier::OnModifyProperty(engine::Collider& other) { StartPersistent(HealthModify(other)); }

engine::Routine HealthModifier::HealthModify(engine::Collider& other) const {
  using EC::LifeComponent;
  // Any value other than NegativeEffect heals.
  const bool heal = effectorType != EffectorType::NegativeEffect;
  const float amount = modificationAmount;
  const engine::Ref<engine::SceneObject> target(other.Owner());
  return EffectRoutine(
      [target, heal, amount] {
        const engine::Ref<LifeComponent> life =
            Utility::SceneObjectExtensions::GetEntityComponent<LifeComponent>(target.Get());
        // Stays 0 when no life component is found, which makes the undo step return early.
        float gained = 0.0f;  // health after the change minus before
        if (LifeComponent* live = life.Get()) {
          const float before = live->Health();
          if (heal) {
            live->Heal(amount);
          } else {
            live->TakeDamage(amount);
          }
          // The sign selects the undo. Damage that moves health from 40 to 30 gives -10, so the
          // undo heals 10; if health did not move, there is nothing to reverse.
          gained = live->Health() - before;
        }
        return [life, gained] {
          LifeComponent* live = life.Get();
          if (!live || !live->IsAlive() || gained == 0.0f) return;
          if (gained > 0.0f) {
            live->TakeDamage(gained);
          } else {
            live->Heal(-gained);
          }
        };
      },
      Timing());
}

void HealthModifier::DeclareFields(engine::FieldDeclaration<HealthModifier>& fields) {
  fields.Add("effectorType", &HealthModifier::effectorType);
  fields.Add("modificationAmount", &HealthModifier::modificationAmount);
}

}  // namespace GameFramework::Effectors
