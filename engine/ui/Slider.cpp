/*
 * Keeps the slider's value in step with its range and rounding. Every setter ends in Assign, which
 * refuses non-finite input, constrains the value and raises onValueChanged on a real change if
 * asked to notify.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

#include <cmath>

namespace engine {

AF_REGISTER_TYPE(Slider, Component, "Engine.Slider");
AF_REGISTER_FIELDS(Slider, Component);

float Slider::Constrain(float value) const {
  const float clamped = Clamp(value, minValue_, maxValue_);
  // Halves round away from zero: in a range of 0 to 10, 2.5 becomes 3.
  return wholeNumbers_ ? std::round(clamped) : clamped;
}

bool Slider::Assign(float value, bool notify) {
  if (!std::isfinite(value)) {
    Debug::LogError("A slider's value must be a finite number.");
    return false;
  }
  const float constrained = Constrain(value);
  // Compared after constraining, so setting 5 on a slider already at its maximum of 1 raises no
  // event.
  if (constrained == value_) return false;
  value_ = constrained;
  // The value is stored first, so a listener reading Value() sees the new one.
  if (notify) onValueChanged.Raise(value_);
  return true;
}

void Slider::SetValue(float value) { Assign(value, true); }
void Slider::SetValueWithoutNotify(float value) { Assign(value, false); }

void Slider::SetMinValue(float minValue) {
  if (!std::isfinite(minValue)) {
    Debug::LogError("A slider's minimum must be a finite number.");
    return;
  }
  minValue_ = minValue;
  // Runs the current value through the new range: a value of 0.2 moves to 0.5 when the minimum
  // becomes 0.5, and listeners hear it.
  Assign(value_, true);
}

void Slider::SetMaxValue(float maxValue) {
  if (!std::isfinite(maxValue)) {
    Debug::LogError("A slider's maximum must be a finite number.");
    return;
  }
  maxValue_ = maxValue;
  Assign(value_, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  Assign(value_, true);
}

void Slider::DeclareFields(FieldDeclaration<Slider>& fields) {
  fields.Add("minValue", &Slider::MinValue, &Slider::SetMinValue);
  fields.Add("maxValue", &Slider::MaxValue, &Slider::SetMaxValue);
  fields.Add("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers);
  // Declared after the range and rounding: applied before them, a value of 5 would be cut to the
  // default maximum of 1.
  fields.Add("value", &Slider::Value, &Slider::SetValueWithoutNotify);
}

}  // namespace engine
