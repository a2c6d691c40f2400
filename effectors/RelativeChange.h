#pragma once
// The change a speed or size zone makes, by adding or by multiplying, and the
// change that undoes it from whatever the value is by then, so that
// overlapping effects unwind in any order.

#include "effectors/EffectorType.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine {
class Component;
}

namespace GameFramework::Effectors {

struct RelativeChange {
  bool add = true;     // add the amounts (true) or multiply by them
  float apply = 0.0f;  // the change
  float undo = 0.0f;   // its reverse

  float Applied(float value) const { return add ? value + apply : value * apply; }
  float Undone(float value) const { return add ? value + undo : value * undo; }
  // Each component on its own (a scale).
  engine::Vector3 Applied(const engine::Vector3& value) const {
    return {Applied(value.x), Applied(value.y), Applied(value.z)};
  }
  engine::Vector3 Undone(const engine::Vector3& value) const {
    return {Undone(value.x), Undone(value.y), Undone(value.z)};
  }

  // None for a factor of 0, which changes nothing (a multiplier of 0 counts as
  // 1, since its undo would divide by 0); warned, naming `owner`.
  static std::optional<RelativeChange> Of(EffectorType type, bool isAdder, float addingFactor, float multiplyingFactor,
                                          const engine::Component& owner);
};

}  // namespace GameFramework::Effectors
