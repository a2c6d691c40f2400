#pragma once
// The drawing state handed to a component while it draws its gizmos: the
// current line colour, the line primitive and the camera the drawing is for,
// which is none when nothing renders the view (a test, a headless pass).

#include "engine/core/Math.h"

namespace engine {

class Camera;
class GizmoSink;

class Gizmos {
 public:
  Gizmos(GizmoSink& sink, const Camera* camera) : sink_(&sink), camera_(camera) {}

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // A line in world space in the current colour.
  void DrawLine(const Vector3& from, const Vector3& to);
  // May be null.
  const Camera* CurrentCamera() const { return camera_; }

 private:
  GizmoSink* sink_;        // non-owning; outlives the drawing
  const Camera* camera_;   // non-owning; may be null
  Color color_ = Color::White();
};

}  // namespace engine
