#pragma once
// A zone property that swaps the model of what touches it: it removes or
// hides the target's children and shows a change object on it (a copy of a
// template placed under the target, or an existing object switched on).
// After the countdown exactly what it did is undone: the children it hid come
// back, the children it removed are made again from copies it kept, and the
// change object goes.

#include "effectors/BaseEffectorProperty.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::Effectors {

class Transformer final : public BaseEffectorProperty {
 public:
  static void DeclareFields(engine::FieldDeclaration<Transformer>& fields);
  // A template (copied when instantiateChangeObject) or a scene object (switched on).
  engine::Ref<engine::SceneObject> changeObject;
  bool instantiateChangeObject = false;
  bool removeOtherChildObjects = false;
  bool setOtherChildObjectsInactive = false;  // when not removing


 protected:
  void OnModifyProperty(engine::Collider& other) override;

 private:
  engine::Routine Transformation(engine::Collider& other) const;
};

}  // namespace GameFramework::Effectors
