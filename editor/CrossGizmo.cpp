#include "editor/CrossGizmo.h"

#include "editor/GizmoUtility.h"
#include "engine/scene/Transform.h"

AF_REGISTER_TYPE(CrossGizmo, engine::Component, "CrossGizmo");

void CrossGizmo::OnDrawGizmos(engine::Gizmos& gizmos) {
  const engine::Transform& transform = GetTransform();
  GizmoUtility::DrawCross(gizmos, transform.Position(), transform.Rotation(), color, width, height, thickness);
}
