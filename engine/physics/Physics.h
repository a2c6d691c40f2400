#pragma once
// Static access to the current world's physics for gameplay code.

#include "engine/physics/LayerMask.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;  // non-owning; valid during the call that cast the ray
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
};

// Whether a query hits trigger colliders.
enum class QueryTriggers : std::uint8_t { Collide, Ignore };

class Physics {
 public:
  // First collider along the ray within `maxDistance` (infinity allowed) whose
  // layer is in `layerMask`; triggers too unless `triggers` ignores them.
  // Transform moves made since the last physics step are taken into account.
  static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders on layers `a` and `b` stop (or start again) meeting each other:
  // no contacts, not even in the broadphase.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
