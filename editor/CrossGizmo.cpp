/*
 * Draws a diagonal cross at its object's position and rotation through GizmoUtility, with width
 * and height in world units because the scale is not passed on.
 */
#include "editor/CrossGizmo.h"

#include "editor/GizmoUtility.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

AF_REGISTER_TYPE(CrossGizmo, engine::Component, "CrossGizmo");
AF_REGISTER_FIELDS(CrossGizmo, engine::Component);

void CrossGizmo::OnDrawGizmos(engine::Gizmos& gizmos) {
  const engine::Transform& transform = GetTransform();
  GizmoUtility::DrawCross(gizmos, transform.Position(), transform.Rotation(), color, width, height, thickness);
}

void CrossGizmo::DeclareFields(engine::FieldDeclaration<CrossGizmo>& fields) {
  fields.Add("width", &CrossGizmo::width).Range(0.1, 5.0);
  fields.Add("height", &CrossGizmo::height).Range(0.1, 5.0);
  fields.Add("color", &CrossGizmo::color);
  // The drawing code clamps to 1 to 10, so 0 still gives one cross.
  fields.Add("thickness", &CrossGizmo::thickness).Range(0, 20);
}
