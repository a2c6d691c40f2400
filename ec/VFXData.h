#pragma once
// One configured effect of an entity's VFXComponent.

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>

namespace GameFramework::EC {

struct VFXData {
  static void DeclareFields(engine::FieldDeclaration<VFXData>& fields);
  engine::Ref<engine::SceneObject> vFXFile;  // the effect object; a particle system at its root
  std::string vFXKey;                        // overwritten at creation with the object's name
};

}  // namespace GameFramework::EC
