#pragma once
// A zone property that speeds up (or slows down) the movement of what touches
// it, by adding to its speed or multiplying its speed modifier; with a
// countdown the change is undone relatively when it runs out.

#include "effectors/BaseEffectorProperty.h"
#include "effectors/EffectorType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::Effectors {

class SpeedModifier final : public BaseEffectorProperty {
 public:
  static void DeclareFields(engine::FieldDeclaration<SpeedModifier>& fields);
  EffectorType effectorType = EffectorType::PositiveEffect;
  bool isAdder = true;             // add to the speed (true) or multiply the speed modifier
  float addingFactor = 100.0f;     // with isAdder
  float multiplyingFactor = 1.5f;  // without isAdder

 protected:
  void OnModifyProperty(engine::Collider& other) override;

 private:
  engine::Routine SpeedModify(engine::Collider& other) const;
};

}  // namespace GameFramework::Effectors
