#pragma once
// A declared zone property for merging objects, without behaviour yet: using
// it raises a not-implemented failure, which ends the zone's handling of that
// contact.

#include "effectors/BaseEffectorProperty.h"
#include "effectors/EffectorType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace GameFramework::Effectors {

class Merger final : public BaseEffectorProperty {
 public:
  static void DeclareFields(engine::FieldDeclaration<Merger>& fields);
  // Declared for the levels; nothing reads them yet.
  EffectorType effectorType = EffectorType::PositiveEffect;
  std::vector<engine::Ref<engine::SceneObject>> objectsAllowedToBeMerged;
  engine::Ref<engine::SceneObject> finalDissociateObject;
  engine::Ref<engine::SceneObject> finalMergedObject;

 protected:
  void OnModifyProperty(engine::Collider& other) override;
};

}  // namespace GameFramework::Effectors
