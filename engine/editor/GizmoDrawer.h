#pragma once
// Implemented by a component that draws gizmos in the editor view. The
// editor pass calls it on live, enabled components of active objects; the
// game itself never does.

namespace engine {

class Gizmos;

class GizmoDrawer {
 public:
  virtual ~GizmoDrawer() = default;
  // The colour starts white for every drawer.
  virtual void OnDrawGizmos(Gizmos& gizmos) = 0;
};

}  // namespace engine
