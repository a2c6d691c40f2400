#pragma once
// Where the editor's gizmo lines go: the desktop view draws them through its
// camera, a test records them. Lines are in world space.

#include "engine/core/Math.h"

namespace engine {

class GizmoSink {
 public:
  virtual ~GizmoSink() = default;
  virtual void DrawLine(const Vector3& from, const Vector3& to, const Color& color) = 0;
};

}  // namespace engine
