#pragma once
// The answer of a navigation-mesh sample: the nearest walkable point found.

#include "engine/core/Math.h"

#include <limits>

namespace engine {

struct NavMeshHit {
  Vector3 position{0.0f};
  float distance = std::numeric_limits<float>::infinity();
  int mask = 0;  // area bit of the surface hit; 0 without a hit
  bool hit = false;
};

}  // namespace engine
