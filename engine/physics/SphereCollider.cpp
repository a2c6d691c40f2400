/*
 * Builds a Bullet sphere from the collider's radius and the world scale, and declares the radius
 * as a field ranged from 0 to 1e6.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/serialization/FieldDeclaration.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

AF_REGISTER_TYPE(SphereCollider, Collider, "Engine.SphereCollider");
AF_REGISTER_FIELDS(SphereCollider, Collider);

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
  // Radius 0.5 at scale (1, 3, 2) gives 1.5.
  return std::make_unique<btSphereShape>(std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::DeclareFields(FieldDeclaration<SphereCollider>& fields) {
  fields.Add("radius", &SphereCollider::radius).Range(0.0, 1e6);
}

}  // namespace engine
