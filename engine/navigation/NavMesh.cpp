/*
 * Stores walkable boxes and flat convex polygons, and finds the point on them nearest to a given
 * position. The Add methods validate each shape up front and bring outlines into counter-clockwise
 * order, which the inside test of the polygon query relies on. SamplePosition goes through every
 * surface whose area is in the mask, asks the matching Nearest overload for a candidate and keeps
 * the closest one within reach. Areas are indices into a list of names and double as bit numbers
 * in masks.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Projects p onto the line and clamps to the ends: for a (0,0), b (4,0), p (6,3), t is 24/16,
// clamped to 1, giving (4,0). A segment of zero length yields a instead of dividing by zero.
Vector2 NearestOnSegment(const Vector2& a, const Vector2& b, const Vector2& p) {
  const Vector2 ab = b - a;
  const float length = glm::dot(ab, ab);
  const float t = length > 0.0f ? Clamp01(glm::dot(p - a, ab) / length) : 0.0f;
  return a + ab * t;
}

// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea(const std::vector<Vector2>& outline) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) sum += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return sum;
}

// Each corner must turn left or go straight on, so extra points along a straight edge are
// accepted.
bool IsConvexCounterClockwise(const std::vector<Vector2>& outline) {
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2& a = outline[i];
    const Vector2& b = outline[(i + 1) % n];
    const Vector2& c = outline[(i + 2) % n];
    if (Cross(b - a, c - b) < 0.0f) return false;
  }
  return true;
}
}  // namespace

NavMesh::NavMesh() : areas_{"Walkable"} {}

int NavMesh::AddArea(std::string_view name) {
  // Looking up the name first makes repeated calls return the same index, even when the list is
  // full.
  if (const int existing = GetAreaFromName(name); existing >= 0) return existing;
  if (static_cast<int>(areas_.size()) >= kMaxAreas) {
    Debug::LogError("The navigation mesh has no free area for " + std::string(name) + ".");
    return -1;
  }
  areas_.emplace_back(name);
  return static_cast<int>(areas_.size()) - 1;
}

int NavMesh::GetAreaFromName(std::string_view name) const {
  const auto found = std::find(areas_.begin(), areas_.end(), name);
  return found == areas_.end() ? -1 : static_cast<int>(found - areas_.begin());
}

bool NavMesh::CheckArea(int area) const {
  if (area >= 0 && area < static_cast<int>(areas_.size())) return true;
  Debug::LogError("Navigation area " + std::to_string(area) + " does not exist.");
  return false;
}

bool NavMesh::AddBox(const Bounds& box, int area) {
  if (!CheckArea(area)) return false;
  // Zero extents pass, so a box may be a flat plate.
  if (!IsFinite(box.center) || !IsFinite(box.extents) || box.extents.x < 0.0f || box.extents.y < 0.0f ||
      box.extents.z < 0.0f) {
    Debug::LogError("A navigation box needs a finite centre and non-negative extents.");
    return false;
  }
  boxes_.push_back({box, area});
  return true;
}

bool NavMesh::AddPolygon(const NavMeshPolygonDef& def) {
  if (!CheckArea(def.area)) return false;
  Polygon polygon{def.outline, def.height, def.area};
  const bool finite = std::isfinite(def.height) && std::all_of(def.outline.begin(), def.outline.end(), [](auto& p) {
                        return std::isfinite(p.x) && std::isfinite(p.y);
                      });
  // Either winding is accepted. The outline (0,0), (0,1), (1,1), (1,0) sums to -2, so it is
  // reversed.
  if (finite && polygon.outline.size() >= 3 && SignedArea(polygon.outline) < 0.0f) {
    std::reverse(polygon.outline.begin(), polygon.outline.end());
  }
  // After the reversal, a sum that is still not positive means an outline without area, such as
  // points on one line.
  if (!finite || polygon.outline.size() < 3 || SignedArea(polygon.outline) <= 0.0f ||
      !IsConvexCounterClockwise(polygon.outline)) {
    Debug::LogError("A navigation polygon needs at least three finite points forming a convex outline.");
    return false;
  }
  polygons_.push_back(std::move(polygon));
  return true;
}

void NavMesh::ClearSurfaces() {
  boxes_.clear();
  polygons_.clear();
}

// Clamping each axis returns a point inside the box unchanged, at distance 0.
Vector3 NavMesh::Nearest(const Box& box, const Vector3& point) {
  return glm::clamp(point, box.bounds.Min(), box.bounds.Max());
}

// Works in the (x, z) plane and takes y from the polygon's height. A point to the right of no edge
// is inside and projects straight up or down; otherwise the nearest point on the outline wins.
Vector3 NavMesh::Nearest(const Polygon& polygon, const Vector3& point) {
  const Vector2 p{point.x, point.z};
  const auto& outline = polygon.outline;
  bool inside = true;
  Vector2 best = outline.front();
  float bestSqr = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vector2& a = outline[i];
    const Vector2& b = outline[(i + 1) % outline.size()];
    if (Cross(b - a, p - a) < 0.0f) inside = false;
    const Vector2 candidate = NearestOnSegment(a, b, p);
    const float sqr = glm::dot(candidate - p, candidate - p);
    if (sqr < bestSqr) {
      bestSqr = sqr;
      best = candidate;
    }
  }
  const Vector2 flat = inside ? p : best;
  return {flat.x, polygon.height, flat.y};
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  // The negated comparison also rejects NaN, which a plain maxDistance < 0 would let through.
  if (!IsFinite(point) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
  // The unsigned cast turns kAllAreas, -1, into 32 set bits, so every area index matches.
  const auto inMask = [areaMask](int area) { return (static_cast<unsigned>(areaMask) >> area) & 1u; };
  bool searched = false;
  const auto consider = [&](const Vector3& candidate, int area) {
    // Set even when the candidate is too far away, so the caller can tell "nothing in reach" from
    // "no surface to search".
    searched = true;
    const float distance = Vec3::Distance(candidate, point);
    // With the strict comparison, the surface visited first wins a tie, and boxes come before
    // polygons.
    if (distance <= maxDistance && distance < hit.distance) {
      hit = {candidate, distance, static_cast<int>(1u << area), true};
    }
  };
  for (const Box& box : boxes_) {
    if (inMask(box.area)) consider(Nearest(box, point), box.area);
  }
  for (const Polygon& polygon : polygons_) {
    if (inMask(polygon.area)) consider(Nearest(polygon, point), polygon.area);
  }
  if (!hit.hit) hit.distance = std::numeric_limits<float>::infinity();
  return searched;
}

}  // namespace engine
