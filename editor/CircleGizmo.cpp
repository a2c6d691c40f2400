/*
 * Draws an ellipse at its object's position and rotation by handing its fields to GizmoUtility.
 * The object's scale is not passed on, so width and height are in world units.
 */
#include "editor/CircleGizmo.h"

#include "editor/GizmoUtility.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

AF_REGISTER_TYPE(CircleGizmo, engine::Component, "CircleGizmo");
AF_REGISTER_FIELDS(CircleGizmo, engine::Component);

void CircleGizmo::OnDrawGizmos(engine::Gizmos& gizmos) {
  const engine::Transform& transform = GetTransform();
  GizmoUtility::DrawEllipse(gizmos, transform.Position(), transform.Rotation(), color, width, height, sides,
                            phaseOffset, thickness);
}

void CircleGizmo::DeclareFields(engine::FieldDeclaration<CircleGizmo>& fields) {
  fields.Add("width", &CircleGizmo::width).Range(0.1, 5.0);
  fields.Add("height", &CircleGizmo::height).Range(0.1, 5.0);
  fields.Add("sides", &CircleGizmo::sides).Range(3, 36);
  fields.Add("phaseOffset", &CircleGizmo::phaseOffset).Range(0.0, 2.0 * engine::kPi);
  fields.Add("color", &CircleGizmo::color);
  // Drawing clamps again, to 1 to 10: a 0 still shows a single outline, and values above 10 look
  // like 10.
  fields.Add("thickness", &CircleGizmo::thickness).Range(0, 20);
}
