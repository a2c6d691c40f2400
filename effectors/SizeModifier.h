#pragma once
// A zone property that grows (or shrinks) what touches it, by adding to its
// local scale on every axis or multiplying it; with a countdown the change is
// undone relatively when it runs out.

#include "effectors/BaseEffectorProperty.h"
#include "effectors/EffectorType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::Effectors {

class SizeModifier final : public BaseEffectorProperty {
 public:
  static void DeclareFields(engine::FieldDeclaration<SizeModifier>& fields);
  EffectorType effectorType = EffectorType::PositiveEffect;
  bool isAdder = true;             // add to the scale (true) or multiply it
  float addingFactor = 100.0f;     // with isAdder
  float multiplyingFactor = 1.5f;  // without isAdder

 protected:
  void OnModifyProperty(engine::Collider& other) override;

 private:
  engine::Routine SizeModify(engine::Collider& other) const;
};

}  // namespace GameFramework::Effectors
