#pragma once
// A UI slider: a value kept inside [minValue, maxValue] (rounded with
// wholeNumbers). onValueChanged is raised with the new value whenever the
// value changes, also when a new range moves it.

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class Slider final : public Component {
 public:
  static void DeclareFields(FieldDeclaration<Slider>& fields);
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped into the range; a non-finite value is refused with an error.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float MinValue() const { return minValue_; }
  void SetMinValue(float minValue);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float maxValue);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool wholeNumbers);
  // The value as a fraction of the range; 0 for an empty range.
  float NormalizedValue() const { return InverseLerp(minValue_, maxValue_, value_); }

 private:
  float Constrain(float value) const;
  bool Assign(float value, bool notify);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
};

}  // namespace engine
