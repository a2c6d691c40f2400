#pragma once
// The pixel scale shared by Dragging and Swerving: a finger movement across
// `fullSwerveScreenWidthPercentage` percent of the screen width is worth
// `swerveLimitModifier` units, a full swerve.

#include <cmath>

namespace GameFramework::InputFramework {

// Units per pixel for the current screen width. A ratio that would not be
// finite (a percentage of 0) keeps `previous`, so no NaN reaches a target.
inline float PixelToModRatio(float fullSwerveScreenWidthPercentage, float swerveLimitModifier, int screenWidth,
                             float previous) {
  const float ratio =
      swerveLimitModifier / (0.01f * fullSwerveScreenWidthPercentage * static_cast<float>(screenWidth));
  return std::isfinite(ratio) ? ratio : previous;
}

}  // namespace GameFramework::InputFramework
