#pragma once
// Draws, in the editor view, the box around every trigger zone of the level
// that is in play (enabled, on an active object): one drawer for the whole
// level, so that no zone needs a gizmo of its own.

#include "engine/core/Math.h"
#include "engine/editor/GizmoDrawer.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace engine {
class Collider;
}

namespace demo {

class ZoneOutlines final : public engine::Component, public engine::GizmoDrawer {
 public:
  static void DeclareFields(engine::FieldDeclaration<ZoneOutlines>& fields);
  engine::Color color{1.0f, 0.85f, 0.2f, 1.0f};

  void OnDrawGizmos(engine::Gizmos& gizmos) override;

 private:
  std::vector<engine::Collider*> colliders_;  // reused between drawings
};

}  // namespace demo
