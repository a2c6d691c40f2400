#pragma once
// Marks a spot in the editor view with an ellipse around its object.

#include "engine/editor/GizmoDrawer.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

class CircleGizmo final : public engine::Component, public engine::GizmoDrawer {
 public:
  static void DeclareFields(engine::FieldDeclaration<CircleGizmo>& fields);
  float width = 1.0f;        // editor range 0.1 to 5
  float height = 1.0f;       // editor range 0.1 to 5
  // Editor range 3 to 36, which the default keeps to so that a saved marker
  // loads without a clamp; fewer are drawn as 3.
  int sides = 3;
  float phaseOffset = 0.0f;  // radians, editor range 0 to 2 pi
  engine::Color color = engine::Color::Black();
  int thickness = 5;         // editor range 0 to 20; drawn as 1 to 10

  void OnDrawGizmos(engine::Gizmos& gizmos) override;
};
