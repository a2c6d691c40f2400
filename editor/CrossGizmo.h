#pragma once
// Marks a spot in the editor view with a diagonal cross on its object.

#include "engine/editor/GizmoDrawer.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

class CrossGizmo final : public engine::Component, public engine::GizmoDrawer {
 public:
  static void DeclareFields(engine::FieldDeclaration<CrossGizmo>& fields);
  float width = 1.0f;   // editor range 0.1 to 5
  float height = 1.0f;  // editor range 0.1 to 5
  engine::Color color = engine::Color::Black();
  int thickness = 5;    // editor range 0 to 20; drawn as 1 to 10

  void OnDrawGizmos(engine::Gizmos& gizmos) override;
};
