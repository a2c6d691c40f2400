#pragma once
// A capsule along a local axis: `height` is the whole length, caps included
// (a height below 2 * radius gives a sphere). The radius scales with the larger
// of the two other axes of the world scale.

#include "engine/physics/Collider.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  static void DeclareFields(FieldDeclaration<CapsuleCollider>& fields);
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // axis: 0 = x, 1 = y, 2 = z

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector4 ShapeKey() const override { return {radius, height, static_cast<float>(direction), 0.0f}; }
};

}  // namespace engine
