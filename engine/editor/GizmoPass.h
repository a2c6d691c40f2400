#pragma once
// The editor draw pass: every gizmo drawer of a world draws into one sink,
// in scene order. It runs when a view asks for it, outside the frame loop;
// a failing drawer is logged and the others still draw. The list of drawers
// is kept between passes, so a pass a frame allocates nothing once warm.

#include <vector>

namespace engine {

class Camera;
class GizmoDrawer;
class GizmoSink;
class World;

class GizmoPass {
 public:
  // `camera` may be null: the drawers then see no current camera.
  void Draw(World& world, GizmoSink& sink, const Camera* camera);

 private:
  std::vector<GizmoDrawer*> drawers_;
};

}  // namespace engine
