/*
 * Turns a zone's settings into a matched pair of amounts, one to apply and one to undo, or into
 * none when the chosen factor is 0.
 */
#include "effectors/RelativeChange.h"

#include "engine/core/Debug.h"
#include "engine/scene/Component.h"

namespace GameFramework::Effectors {

std::optional<RelativeChange> RelativeChange::Of(EffectorType type, bool isAdder, float addingFactor,
                                                 float multiplyingFactor, const engine::Component& owner) {
  const bool negative = type == EffectorType::NegativeEffect;
  if (isAdder) {
    if (addingFactor == 0.0f) {
      engine::Debug::LogWarning(owner.ToString() + " has an adding factor of 0: no change.");
      return std::nullopt;
    }
    // A negative effect with an adding factor of 3 applies -3 and undoes with 3.
    const float amount = negative ? -addingFactor : addingFactor;
    return RelativeChange{true, amount, -amount};
  }
  if (multiplyingFactor == 0.0f) {
    engine::Debug::LogWarning(owner.ToString() + " has a multiplying factor of 0, which counts as 1: no change.");
    return std::nullopt;
  }
  const float inverse = 1.0f / multiplyingFactor;
  // With a factor of 2, a positive effect applies 2 and undoes with 0.5; a negative one swaps
  // them, so 10 becomes 5 and then 10 again.
  return negative ? RelativeChange{false, inverse, multiplyingFactor} : RelativeChange{false, multiplyingFactor, inverse};
}

}  // namespace GameFramework::Effectors
