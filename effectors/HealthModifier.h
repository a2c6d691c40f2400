#pragma once
// A zone property that heals (positive) or damages (negative) what touches
// it, through its life component; with a countdown the change is taken back
// when it runs out: exactly the health that the apply changed (a heal capped
// at full health takes back only what it added), and never on a dead target.

#include "effectors/BaseEffectorProperty.h"
#include "effectors/EffectorType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::Effectors {

class HealthModifier final : public BaseEffectorProperty {
 public:
  static void DeclareFields(engine::FieldDeclaration<HealthModifier>& fields);
  EffectorType effectorType = EffectorType::PositiveEffect;
  float modificationAmount = 10.0f;  // health points healed or taken

 protected:
  void OnModifyProperty(engine::Collider& other) override;

 private:
  engine::Routine HealthModify(engine::Collider& other) const;
};

}  // namespace GameFramework::Effectors
