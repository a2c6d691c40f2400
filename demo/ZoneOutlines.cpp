/*
 * Draws the world bounds of the enabled triggers in the owner's world, all in one color. The
 * colliders are looked up again at each drawing, so zones that move, appear or switch off are
 * followed.
 */
#include "demo/ZoneOutlines.h"

#include "engine/core/TypeRegistry.h"
#include "engine/editor/Gizmos.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <array>

namespace demo {

AF_REGISTER_TYPE(ZoneOutlines, engine::Component, "Demo.ZoneOutlines");
AF_REGISTER_FIELDS(ZoneOutlines, engine::Component);

namespace {

// The twelve edges of an axis-aligned box.
void DrawBox(engine::Gizmos& gizmos, const engine::Bounds& box) {
  const engine::Vector3 low = box.Min();
  const engine::Vector3 high = box.Max();
  // Bits 1, 2 and 4 of the index pick the high x, y and z: corner 5 is (high.x, low.y, high.z).
  const auto corner = [&](int index) {
    return engine::Vector3{index & 1 ? high.x : low.x, index & 2 ? high.y : low.y, index & 4 ? high.z : low.z};
  };
  for (int from = 0; from < 8; ++from) {
    for (const int axis : std::array{1, 2, 4}) {
      // Drawing only from the end whose axis bit is clear gives each edge once: corner 0 starts
      // three lines, corner 7 none.
      if (!(from & axis)) gizmos.DrawLine(corner(from), corner(from | axis));
    }
  }
}

}  // namespace

void ZoneOutlines::OnDrawGizmos(engine::Gizmos& gizmos) {
  colliders_.clear();
  Owner().GetWorld().FindObjectsOfType(colliders_);
  gizmos.SetColor(color);
  for (const engine::Collider* collider : colliders_) {
    if (collider->isTrigger && collider->Enabled()) DrawBox(gizmos, collider->WorldBounds());
  }
}

void ZoneOutlines::DeclareFields(engine::FieldDeclaration<ZoneOutlines>& fields) {
  fields.Add("color", &ZoneOutlines::color);
}

}  // namespace demo
