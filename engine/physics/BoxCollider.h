#pragma once
// A box of `size` (local units) centred on the collider's centre.

#include "engine/physics/Collider.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  static void DeclareFields(FieldDeclaration<BoxCollider>& fields);
  Vector3 size{1.0f};

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector4 ShapeKey() const override { return {size, 0.0f}; }
};

}  // namespace engine
