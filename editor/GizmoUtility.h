#pragma once
// Outline shapes for the editor view: an ellipse, a rectangle and the
// diagonal cross of a rectangle, lying in the local x-y plane of an
// orientation. Thickness is faked by repeating the outline about one screen
// pixel apart; the caller's line colour is restored afterwards.

#include "engine/core/Math.h"

namespace engine {
class Gizmos;
}

class GizmoUtility {
 public:
  static void DrawEllipse(engine::Gizmos& gizmos, const engine::Vector3& pPosition,
                          const engine::Quaternion& pOrientation, const engine::Color& pColor, float pWidth,
                          float pHeight, int pSides, float pPhaseOffset, int pThickness);
  static void DrawSquare(engine::Gizmos& gizmos, const engine::Vector3& pPosition,
                         const engine::Quaternion& pOrientation, const engine::Color& pColor, float pWidth,
                         float pHeight, int pThickness);
  static void DrawCross(engine::Gizmos& gizmos, const engine::Vector3& pPosition,
                        const engine::Quaternion& pOrientation, const engine::Color& pColor, float pWidth,
                        float pHeight, int pThickness);

  // World units between repeated outlines: about one pixel of the current
  // camera at `pPosition`, at most 1 / (4 x thickness); 0.01 without a camera.
  static float getOffsetPerIterationIndicator(const engine::Gizmos& gizmos, const engine::Vector3& pPosition,
                                              const engine::Quaternion& pRotation, int thickness);

 private:
  static void _innerDrawEllipse(engine::Gizmos& gizmos, const engine::Vector3& pPosition,
                                const engine::Quaternion& pOrientation, float pWidth, float pHeight, int pSides,
                                float pPhaseOffset);
  static void _innerDrawSquare(engine::Gizmos& gizmos, const engine::Vector3& pPosition,
                               const engine::Quaternion& pOrientation, float pWidth, float pHeight);
  static void _innerDrawCross(engine::Gizmos& gizmos, const engine::Vector3& pPosition,
                              const engine::Quaternion& pOrientation, float pWidth, float pHeight);
  // Sets the colour, runs `draw(t, step)` for the clamped thickness t and puts the old colour back.
  template <class Draw>
  static void Outlined(engine::Gizmos& gizmos, const engine::Vector3& pPosition,
                       const engine::Quaternion& pOrientation, const engine::Color& pColor, int pThickness,
                       Draw&& draw);
};
