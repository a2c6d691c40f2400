#pragma once
// Builds free-standing piles of template objects for level design: picked,
// scaled and turned at random from the world's seeded random source (so a
// seed gives the same pile), each resting on the one below, optionally under
// one parent wrapped by a capsule collider.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class StackUtility {
 public:
  // The world box around every enabled mesh renderer of the object and its
  // descendants (active ones only, counted up to the object); none without any.
  static std::optional<engine::Bounds> FindBounds(const engine::SceneObject* pSceneObject);

  // Casts straight down, without a length limit, against the layers of the
  // mask; on a hit the position becomes the hit point.
  static bool FindStackPositionBelow(engine::Vector3& pStackPosition, int pLayerMask);

  // Angles in degrees about world up. With a parent name, the result holds
  // only the new parent; without one, every object of the pile.
  static std::vector<engine::Ref<engine::SceneObject>> CreateStack(
      const std::string& pParentName, const engine::Vector3& pStackPosition, float pStackRotation, int pStackSize,
      const std::vector<engine::Ref<engine::SceneObject>>& pTemplates, float pStartScale, float pEndScale,
      float pScaleVariation, float pRandomPositionOffset, float pStartRotationVariance,
      float pObjectRotationVariance, float pObjectRotationOffset, float pYOffset, bool pCompoundCapsuleCollider);
};
