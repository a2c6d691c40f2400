/*
 * Turns the box's full size into the half extents that Bullet takes, and declares that size for
 * serialization.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/serialization/FieldDeclaration.h"

#include <btBulletCollisionCommon.h>

namespace engine {

AF_REGISTER_TYPE(BoxCollider, Collider, "Engine.BoxCollider");
AF_REGISTER_FIELDS(BoxCollider, Collider);

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
  // Size (2, -4, 1) at scale 1 gives (1, 2, 0.5).
  return std::make_unique<btBoxShape>(ToBullet(glm::abs(size) * scale * 0.5f));
}

void BoxCollider::DeclareFields(FieldDeclaration<BoxCollider>& fields) {
  fields.Add("size", &BoxCollider::size);
}

}  // namespace engine
