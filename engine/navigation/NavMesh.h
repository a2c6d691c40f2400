#pragma once
// The walkable surfaces of the loaded level, for nearest-point queries by area.
// Level data builds it from axis-aligned boxes and horizontal convex polygons,
// each tagged with an area index (0..31, used as a bit in area masks). Area 0
// is "Walkable" from the start; areas persist across scene loads, surfaces
// belong to the level and are dropped when another scene loads.

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshHit.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A convex outline on the plane y = height, its points in (x, z).
struct NavMeshPolygonDef {
  std::vector<Vector2> outline;
  float height = 0.0f;
  int area = 0;
};

class NavMesh {
 public:
  static constexpr int kAllAreas = -1;
  static constexpr int kMaxAreas = 32;

  NavMesh();

  // Index of the new (or already named) area; -1 with an error when all are taken.
  int AddArea(std::string_view name);
  // -1 when no area has that name.
  int GetAreaFromName(std::string_view name) const;

  // False, with an error, for a bad area or shape; nothing is added then.
  bool AddBox(const Bounds& box, int area = 0);
  bool AddPolygon(const NavMeshPolygonDef& def);
  // Drops every surface, keeps the areas.
  void ClearSurfaces();
  std::size_t SurfaceCount() const { return boxes_.size() + polygons_.size(); }

  // Nearest point within `maxDistance` of `point` on the surfaces whose area
  // bit is in `areaMask`. False when the query cannot run: a non-finite
  // point, a negative or non-finite distance, or no surface of the mask.
  // True otherwise, with `hit.hit` telling whether a point lay within reach.
  bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const;

 private:
  struct Box {
    Bounds bounds;
    int area = 0;
  };
  struct Polygon {
    std::vector<Vector2> outline;  // counter-clockwise
    float height = 0.0f;
    int area = 0;
  };

  bool CheckArea(int area) const;
  static Vector3 Nearest(const Box& box, const Vector3& point);
  static Vector3 Nearest(const Polygon& polygon, const Vector3& point);

  std::vector<std::string> areas_;
  std::vector<Box> boxes_;
  std::vector<Polygon> polygons_;
};

}  // namespace engine
