#pragma once
// A zone property that repaints what touches it (its renderers and those of
// its active descendants) and the zone itself when it has a renderer: a new
// colour on the current materials, or a whole material. The new look is laid
// over each renderer's look and taken off again after the countdown, so
// overlapping paint zones, ending in any order, leave the original look.

#include "effectors/BaseEffectorProperty.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <memory>

namespace engine {
class Material;
}

namespace GameFramework::Effectors {

class ColorChanger final : public BaseEffectorProperty {
 public:
  static void DeclareFields(engine::FieldDeclaration<ColorChanger>& fields);
  bool shouldChangeMaterial = false;                    // swap materials (true) or recolour them
  engine::Color switchingColor = engine::Color::Clear();  // without shouldChangeMaterial
  std::shared_ptr<engine::Material> switchingMaterial;  // with shouldChangeMaterial; may be none

 protected:
  void OnModifyProperty(engine::Collider& other) override;

 private:
  engine::Routine ColorModifier(engine::Collider& other) const;
};

}  // namespace GameFramework::Effectors
