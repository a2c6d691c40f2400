/*
 * Counts the users of each Bullet shape in a map keyed by type, settings and absolute scale. A
 * caller tries Share first, builds a shape and passes it to Add when that returns null, and later
 * calls Release once per use with the same arguments, since the key is rebuilt from them.
 */
#include "engine/physics/ShapeCache.h"

#include "engine/core/Assert.h"

#include <btBulletCollisionCommon.h>

namespace engine {

ShapeCache::ShapeCache() = default;
ShapeCache::~ShapeCache() = default;

ShapeCache::Key ShapeCache::KeyOf(TypeKey type, const Vector4& settings, const Vector3& scale) {
  // Scales (2, -1, 1) and (2, 1, 1) thus give one key.
  const Vector3 size = glm::abs(scale);
  return {reinterpret_cast<std::uintptr_t>(type),
          {settings.x, settings.y, settings.z, settings.w, size.x, size.y, size.z}};
}

btCollisionShape* ShapeCache::Share(TypeKey type, const Vector4& settings, const Vector3& scale) {
  const auto found = shapes_.find(KeyOf(type, settings, scale));
  if (found == shapes_.end()) return nullptr;
  ++found->second.users;
  return found->second.shape.get();
}

btCollisionShape* ShapeCache::Add(TypeKey type, const Vector4& settings, const Vector3& scale,
                                  std::unique_ptr<btCollisionShape> shape) {
  Entry& entry = shapes_[KeyOf(type, settings, scale)];
  ENGINE_ASSERT(!entry.shape, "a shared shape is built twice");
  entry.shape = std::move(shape);
  entry.users = 1;
  return entry.shape.get();
}

void ShapeCache::Release(TypeKey type, const Vector4& settings, const Vector3& scale) {
  const auto found = shapes_.find(KeyOf(type, settings, scale));
  // An unknown key is ignored. Erasing the entry destroys the shape, so pointers to it dangle
  // after the last use.
  if (found != shapes_.end() && --found->second.users == 0) shapes_.erase(found);
}

}  // namespace engine
