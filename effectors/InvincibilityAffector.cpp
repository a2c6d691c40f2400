/*
 * Switches whether the contact can take damage, and switches to the opposite in the undo step. The
 * life component is looked up once, while the routine is being built, and both steps reach it
 * through the same reference. If it was missing or has since been destroyed, they do nothing.
 */
#include "effectors/InvincibilityAffector.h"

#include "ec/LifeComponent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(InvincibilityAffector, BaseEffectorProperty, "GameFramework.Effectors.InvincibilityAffector");
AF_REGISTER_FIELDS(InvincibilityAffector, BaseEffectorProperty);

void InvincibilityAffector::OnModifyProperty(engine::Collider& other) { StartPersistent(ProtectionModifier(other)); }

engine::Routine InvincibilityAffector::ProtectionModifier(engine::Collider& other) const {
  using EC::LifeComponent;
  const bool protect = effectorType != EffectorType::NegativeEffect;
  const engine::Ref<LifeComponent> life(other.Owner().GetComponent<LifeComponent>());
  return EffectRoutine(
      [life, protect] {
        // The setter takes the reverse of protection: a positive effect passes false here and true
        // in the undo.
        if (LifeComponent* live = life.Get()) live->SetCanTakeDamage(!protect);
        return [life, protect] {
          if (LifeComponent* live = life.Get()) live->SetCanTakeDamage(protect);
        };
      },
      Timing());
}

void InvincibilityAffector::DeclareFields(engine::FieldDeclaration<InvincibilityAffector>& fields) {
  fields.Add("effectorType", &InvincibilityAffector::effectorType);
}

}  // namespace GameFramework::Effectors
