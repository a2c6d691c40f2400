#pragma once
// Bullet shapes shared by the colliders that would build the same one: the
// same collider class, settings and world scale (the sign of the scale does not
// count). A shape lives while a collider uses it.

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class btCollisionShape;

namespace engine {

class ShapeCache {
 public:
  ShapeCache();
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The shape for these settings, counted as used once more; null when there
  // is none yet, for the caller to build and Add.
  btCollisionShape* Share(TypeKey type, const Vector4& settings, const Vector3& scale);
  // Keeps a newly built shape, used once.
  btCollisionShape* Add(TypeKey type, const Vector4& settings, const Vector3& scale,
                        std::unique_ptr<btCollisionShape> shape);
  // One use fewer; the last one destroys the shape.
  void Release(TypeKey type, const Vector4& settings, const Vector3& scale);

 private:
  using Key = std::pair<std::uintptr_t, std::array<float, 7>>;
  struct Entry {
    std::unique_ptr<btCollisionShape> shape;
    int users = 0;
  };

  static Key KeyOf(TypeKey type, const Vector4& settings, const Vector3& scale);

  std::map<Key, Entry> shapes_;
};

}  // namespace engine
