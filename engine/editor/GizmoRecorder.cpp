/*
 * Appends each line with its colour to the list, in call order.
 */
#include "engine/editor/GizmoRecorder.h"

namespace engine {

void GizmoRecorder::DrawLine(const Vector3& from, const Vector3& to, const Color& color) {
  lines_.push_back({from, to, color});
}

}  // namespace engine
