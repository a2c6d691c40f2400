#include "editor/SquareGizmo.h"

#include "editor/GizmoUtility.h"
#include "engine/scene/Transform.h"

AF_REGISTER_TYPE(SquareGizmo, engine::Component, "SquareGizmo");

void SquareGizmo::OnDrawGizmos(engine::Gizmos& gizmos) {
  const engine::Transform& transform = GetTransform();
  GizmoUtility::DrawSquare(gizmos, transform.Position(), transform.Rotation(), color, width, height, thickness);
}
