#pragma once
// An inclusive float interval [lowerBound, upperBound]; empty when the lower
// bound exceeds the upper one. Any NaN makes a test false.

#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::Utility {

struct FloatRange {
  static void DeclareFields(engine::FieldDeclaration<FloatRange>& fields);
  FloatRange(float lowerBound, float upperBound) : lowerBound(lowerBound), upperBound(upperBound) {}

  bool InRange(float value) const { return InRange(value, lowerBound, upperBound); }
  static bool InRange(float value, float lowerBound, float upperBound) {
    return !(lowerBound > upperBound) && lowerBound <= value && value <= upperBound;
  }

  float lowerBound;
  float upperBound;
};

}  // namespace GameFramework::Utility
