/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius and height, and declares
 * these settings with their ranges.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

AF_REGISTER_TYPE(CapsuleCollider, Collider, "Engine.CapsuleCollider");
AF_REGISTER_FIELDS(CapsuleCollider, Collider);

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
  int axis = direction;
  // Code can set the public field to any int, and the scale lookups below need 0 to 2.
  if (axis < 0 || axis > 2) {
    Debug::LogWarning("A capsule's direction must be 0 (x), 1 (y) or 2 (z); " + ToString() + " uses y.");
    axis = 1;
  }
  const float r = std::abs(radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // Bullet takes the length between the cap centres: radius 0.5 and height 2 at scale 1 leave 1,
  // while height 0.8 is clamped to 0.
  const float cylinder = std::max(0.0f, std::abs(height) * scale[axis] - 2.0f * r);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

void CapsuleCollider::DeclareFields(FieldDeclaration<CapsuleCollider>& fields) {
  fields.Add("radius", &CapsuleCollider::radius).Range(0.0, 1e6);
  fields.Add("height", &CapsuleCollider::height).Range(0.0, 1e6);
  fields.Add("direction", &CapsuleCollider::direction).Range(0, 2);
}

}  // namespace engine
