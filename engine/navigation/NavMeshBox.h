#pragma once
// A walkable box of the world's navigation mesh, as level data: when created
// it adds the box (world space, `center` and half-size `extents`) to the
// mesh under the area named `area` (made if new). Scene loads clear the
// mesh's surfaces, so the box lasts as long as its scene.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>

namespace engine {

class NavMeshBox final : public Component {
 public:
  static void DeclareFields(FieldDeclaration<NavMeshBox>& fields);

  Vector3 center{0.0f};
  Vector3 extents{0.5f};
  std::string area = "Walkable";

  void Awake() override;
};

}  // namespace engine
