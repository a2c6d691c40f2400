#include "engine/editor/GizmoPass.h"

#include "engine/editor/GizmoDrawer.h"
#include "engine/editor/Gizmos.h"
#include "engine/scene/WorldInternals.h"

namespace engine {

void GizmoPass::Draw(World& world, GizmoSink& sink, const Camera* camera) {
  drawers_.clear();
  world.FindObjectsOfType(drawers_);
  Gizmos gizmos(sink, camera);
  for (GizmoDrawer* drawer : drawers_) {
    // Drawers are components: a disabled one, or one destroyed by an earlier drawer, draws nothing.
    const auto* component = dynamic_cast<const Component*>(drawer);
    if (!component || !component->IsLive() || !component->Enabled()) continue;
    gizmos.SetColor(Color::White());
    WorldInternals::Guard(world, [&] { drawer->OnDrawGizmos(gizmos); });
  }
}

}  // namespace engine
