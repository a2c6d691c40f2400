#include "utility/Utils.h"

#include "engine/core/Math.h"

namespace GameFramework::Utility {

float Utils::MapToRange(float input, float input_start, float input_end, float output_start, float output_end) {
  if (output_start < output_end) {
    // Equal input bounds would divide by zero and let NaN through the clamp.
    if (input_start == input_end) return input < input_start ? output_start : output_end;
    const float mapped = (input - input_start) * ((output_end - output_start) / (input_end - input_start)) + output_start;
    return engine::Clamp(mapped, output_start, output_end);
  }
  if (output_start == output_end) return output_start;
  return (output_start + output_end) - MapToRange(input, input_start, input_end, output_end, output_start);
}

void Utils::SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* live = object.Get()) live->SetActive(active);
}

}  // namespace GameFramework::Utility
