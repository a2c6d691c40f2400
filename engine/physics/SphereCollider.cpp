#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
