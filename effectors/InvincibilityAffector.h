#pragma once
// A zone property that makes what touches it unable to take damage
// (positive) or able to (negative), through the life component on its
// object; with a countdown the opposite is set when it runs out, whatever the
// protection was before.

#include "effectors/BaseEffectorProperty.h"
#include "effectors/EffectorType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::Effectors {

class InvincibilityAffector final : public BaseEffectorProperty {
 public:
  static void DeclareFields(engine::FieldDeclaration<InvincibilityAffector>& fields);
  EffectorType effectorType = EffectorType::PositiveEffect;

 protected:
  void OnModifyProperty(engine::Collider& other) override;

 private:
  engine::Routine ProtectionModifier(engine::Collider& other) const;
};

}  // namespace GameFramework::Effectors
