#pragma once
// The engine's stock meshes as triangles in the object's own space, made once:
// few enough triangles to sort every frame, enough to read the shape. Large
// faces are split so that sorting by depth keeps neighbours in order.

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace desktop {

struct StockMesh {
  std::vector<engine::Vector3> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle, wound so that the normal points outwards
  bool twoSided = false;               // seen from both sides (the plane has no back)

  static const StockMesh& Of(engine::MeshShape shape);
};

}  // namespace desktop
