#pragma once
// A sphere; a non-uniform world scale uses its largest axis.

#include "engine/physics/Collider.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  static void DeclareFields(FieldDeclaration<SphereCollider>& fields);
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector4 ShapeKey() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
};

}  // namespace engine
