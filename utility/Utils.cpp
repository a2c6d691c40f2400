#include "utility/Utils.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace GameFramework::Utility {

namespace {

// The linear map worked in double, where no difference of floats overflows or
// vanishes; for the inputs whose float result is not a number.
double MapPrecisely(float input, float input_start, float input_end, float output_start, float output_end) {
  const double along = (double{input} - input_start) / (double{input_end} - input_start);
  return output_start + along * (double{output_end} - output_start);
}

}  // namespace

float Utils::MapToRange(float input, float input_start, float input_end, float output_start, float output_end) {
  if (std::isnan(input) || output_start == output_end) return output_start;
  // Equal input bounds would divide by zero.
  if (input_start == input_end) return input < input_start ? output_start : output_end;
  const bool rising = output_start < output_end;
  const float low = rising ? output_start : output_end;
  const float high = rising ? output_end : output_start;
  // A falling output range maps as the mirror image of the rising one.
  const float risingMap = (input - input_start) * ((high - low) / (input_end - input_start)) + low;
  double mapped = risingMap;
  if (!rising && std::isfinite(risingMap)) mapped = (output_start + output_end) - engine::Clamp(risingMap, low, high);
  // Input bounds closer than float precision, or output bounds whose
  // difference or sum overflows, leave no number in float.
  if (!std::isfinite(mapped)) mapped = MapPrecisely(input, input_start, input_end, output_start, output_end);
  // Only NaN bounds leave none at all.
  if (std::isnan(mapped)) return output_start;
  return static_cast<float>(std::clamp(mapped, double{low}, double{high}));
}

void Utils::SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* live = object.Get()) live->SetActive(active);
}

}  // namespace GameFramework::Utility
