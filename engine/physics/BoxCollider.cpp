#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
  return std::make_unique<btBoxShape>(ToBullet(glm::abs(size) * scale * 0.5f));
}

}  // namespace engine
