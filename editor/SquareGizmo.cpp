/*
 * Draws a coloured rectangle at its object's place and turn in the editor view, with the size,
 * colour and line thickness taken from its declared fields.
 */
#include "editor/SquareGizmo.h"

#include "editor/GizmoUtility.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

AF_REGISTER_TYPE(SquareGizmo, engine::Component, "SquareGizmo");
AF_REGISTER_FIELDS(SquareGizmo, engine::Component);

void SquareGizmo::OnDrawGizmos(engine::Gizmos& gizmos) {
  const engine::Transform& transform = GetTransform();
  // The object's scale is not passed on, so width and height alone set the size.
  GizmoUtility::DrawSquare(gizmos, transform.Position(), transform.Rotation(), color, width, height, thickness);
}

void SquareGizmo::DeclareFields(engine::FieldDeclaration<SquareGizmo>& fields) {
  fields.Add("width", &SquareGizmo::width).Range(0.1, 5.0);
  fields.Add("height", &SquareGizmo::height).Range(0.1, 5.0);
  fields.Add("color", &SquareGizmo::color);
  fields.Add("thickness", &SquareGizmo::thickness).Range(0, 20);
}
