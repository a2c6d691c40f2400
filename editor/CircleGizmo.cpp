#include "editor/CircleGizmo.h"

#include "editor/GizmoUtility.h"
#include "engine/scene/Transform.h"

AF_REGISTER_TYPE(CircleGizmo, engine::Component, "CircleGizmo");

void CircleGizmo::OnDrawGizmos(engine::Gizmos& gizmos) {
  const engine::Transform& transform = GetTransform();
  GizmoUtility::DrawEllipse(gizmos, transform.Position(), transform.Rotation(), color, width, height, sides,
                            phaseOffset, thickness);
}
