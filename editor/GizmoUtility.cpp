/*
 * Draws outlines as plain gizmo lines, thickened by repetition. Each public Draw method passes a
 * lambda to Outlined, which sets the colour, clamps the thickness and works out the step between
 * copies. The lambda then calls the matching _innerDraw method once per copy. Ellipses and squares
 * grow from copy to copy, while crosses are shifted sideways.
 */
#include "editor/GizmoUtility.h"

#include "engine/editor/Gizmos.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr int kMinThickness = 1;
constexpr int kMaxThickness = 10;
constexpr int kMinSides = 3;
constexpr int kMaxSides = 36;
constexpr float kOffsetWithoutCamera = 0.01f;
constexpr float kTwoPi = 6.2831855f;

struct Corners {
  Vector3 a, b, c, d;  // top left, top right, bottom left, bottom right
};

// The corners are laid out around the origin, then rotated and moved: width 2 and height 1 give a
// = (-1, 0.5, 0) before the rotation.
Corners CornersOf(const Vector3& position, const Quaternion& orientation, float width, float height) {
  const float x = width / 2.0f;
  const float y = height / 2.0f;
  return {position + orientation * Vector3(-x, y, 0.0f), position + orientation * Vector3(x, y, 0.0f),
          position + orientation * Vector3(-x, -y, 0.0f), position + orientation * Vector3(x, -y, 0.0f)};
}
}  // namespace

template <class Draw>
void GizmoUtility::Outlined(engine::Gizmos& gizmos, const Vector3& pPosition, const Quaternion& pOrientation,
                            const engine::Color& pColor, int pThickness, Draw&& draw) {
  // Saved so that the caller's colour can be put back after the draw.
  const engine::Color previous = gizmos.GetColor();
  gizmos.SetColor(pColor);
  const int thickness = std::clamp(pThickness, kMinThickness, kMaxThickness);
  // The lambda gets the clamped thickness, the same value the step was computed from, so its loop
  // runs 1 to 10 times.
  draw(thickness, getOffsetPerIterationIndicator(gizmos, pPosition, pOrientation, thickness));
  gizmos.SetColor(previous);
}

void GizmoUtility::DrawEllipse(engine::Gizmos& gizmos, const Vector3& pPosition, const Quaternion& pOrientation,
                               const engine::Color& pColor, float pWidth, float pHeight, int pSides,
                               float pPhaseOffset, int pThickness) {
  Outlined(gizmos, pPosition, pOrientation, pColor, pThickness, [&](int thickness, float step) {
    for (int i = 0; i < thickness; ++i) {
      // The first copy has the exact size and later ones lie outside it: width 1, step 0.01 and
      // thickness 3 give widths 1, 1.01 and 1.02.
      const float grow = step * static_cast<float>(i);
      _innerDrawEllipse(gizmos, pPosition, pOrientation, pWidth + grow, pHeight + grow, pSides, pPhaseOffset);
    }
  });
}

void GizmoUtility::DrawSquare(engine::Gizmos& gizmos, const Vector3& pPosition, const Quaternion& pOrientation,
                              const engine::Color& pColor, float pWidth, float pHeight, int pThickness) {
  Outlined(gizmos, pPosition, pOrientation, pColor, pThickness, [&](int thickness, float step) {
    for (int i = 0; i < thickness; ++i) {
      // Both sides grow by the same amount, so the centre stays in place.
      const float grow = step * static_cast<float>(i);
      _innerDrawSquare(gizmos, pPosition, pOrientation, pWidth + grow, pHeight + grow);
    }
  });
}

void GizmoUtility::DrawCross(engine::Gizmos& gizmos, const Vector3& pPosition, const Quaternion& pOrientation,
                             const engine::Color& pColor, float pWidth, float pHeight, int pThickness) {
  // Growing would not thicken a cross: for a square, the larger diagonals lie on the same lines as
  // the smaller ones. The copies therefore keep their size and move.
  Outlined(gizmos, pPosition, pOrientation, pColor, pThickness, [&](int thickness, float step) {
    // Copies side by side along local x, centred on the position; a zero width has no direction.
    const Vector3 shift = pOrientation * engine::Vec3::Normalized(Vector3(2.0f * pWidth, 0.0f, 0.0f));
    const Vector3 first = pPosition - shift * (step * static_cast<float>(thickness)) * 0.5f;
    for (int i = 0; i < thickness; ++i) {
      _innerDrawCross(gizmos, first + shift * (step * static_cast<float>(i)), pOrientation, pWidth, pHeight);
    }
  });
}

float GizmoUtility::getOffsetPerIterationIndicator(const engine::Gizmos& gizmos, const Vector3& pPosition,
                                                   const Quaternion& pRotation, int thickness) {
  const engine::Camera* camera = gizmos.CurrentCamera();
  if (!camera) return kOffsetWithoutCamera;
  const Vector3 from = camera->WorldToScreenPoint(pPosition);
  const Vector3 to = camera->WorldToScreenPoint(pPosition + pRotation * engine::Vec3::Right);
  const float length = engine::Vec3::Magnitude(to - from);
  // The length is that of one world unit on screen. With thickness 5, a length of 100 gives a step
  // of 0.01, while a length of 10 is raised to 20 and gives 0.05. The copies thus span at most a
  // quarter of a unit, and with a thickness of at least 1 the divisor is never zero.
  return 1.0f / std::max(length, 4.0f * static_cast<float>(thickness));
}

void GizmoUtility::_innerDrawEllipse(engine::Gizmos& gizmos, const Vector3& pPosition,
                                     const Quaternion& pOrientation, float pWidth, float pHeight, int pSides,
                                     float pPhaseOffset) {
  // At least three sides make a closed shape and keep the division below away from zero.
  const int sides = std::clamp(pSides, kMinSides, kMaxSides);
  const float a = pWidth / 2.0f;
  const float b = pHeight / 2.0f;
  const float angleStep = kTwoPi / static_cast<float>(sides);
  auto pointAt = [&](float angle) {
    // The phase is added to the angle, so it slides the corners along the ellipse without tilting
    // its axes. Width 2, height 1, four sides and phase 0 give (1, 0), (0, 0.5), (-1, 0) and (0,
    // -0.5).
    return pPosition + pOrientation * Vector3(a * std::cos(angle), b * std::sin(angle), 0.0f);
  };
  Vector3 previous = pointAt(pPhaseOffset);
  // Runs up to and including k = sides, a full turn from the start, so the last line closes the
  // outline.
  for (int k = 1; k <= sides; ++k) {
    const Vector3 next = pointAt(angleStep * static_cast<float>(k) + pPhaseOffset);
    gizmos.DrawLine(previous, next);
    previous = next;
  }
}

void GizmoUtility::_innerDrawSquare(engine::Gizmos& gizmos, const Vector3& pPosition,
                                    const Quaternion& pOrientation, float pWidth, float pHeight) {
  const Corners c = CornersOf(pPosition, pOrientation, pWidth, pHeight);
  // Goes a, b, d, c because c is the bottom left corner; in alphabetical order two of the lines
  // would be diagonals.
  gizmos.DrawLine(c.a, c.b);
  gizmos.DrawLine(c.b, c.d);
  gizmos.DrawLine(c.d, c.c);
  gizmos.DrawLine(c.c, c.a);
}

void GizmoUtility::_innerDrawCross(engine::Gizmos& gizmos, const Vector3& pPosition,
                                   const Quaternion& pOrientation, float pWidth, float pHeight) {
  const Corners c = CornersOf(pPosition, pOrientation, pWidth, pHeight);
  // The diagonals join opposite corners: top left to bottom right, then top right to bottom left.
  gizmos.DrawLine(c.a, c.d);
  gizmos.DrawLine(c.b, c.c);
}
