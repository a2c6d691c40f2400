/*
 * Generates the five stock shapes and hands them out by reference. Flat faces come from AddGrid,
 * round solids from Lathe, which turns a profile about the y axis. Both append their vertices
 * first and then pass index triples to AddTriangle, which settles the winding, so neither has to
 * order corners itself. The first call of StockMesh::Of builds all five meshes; later calls only
 * pick one.
 */
#include "desktop/StockMesh.h"

#include <array>
#include <cmath>
#include <utility>

namespace desktop {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kRoundSegments = 16;
constexpr int kFaceDivisions = 2;
constexpr int kPlaneDivisions = 10;

// Indices are 16 bits wide, so a mesh can address at most 65536 vertices; the largest here, the
// capsule, has 10 rings of 16, or 160.
std::uint16_t AddVertex(StockMesh& mesh, const Vector3& vertex) {
  mesh.vertices.push_back(vertex);
  return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

// Winds the triangle so that its normal points along `outward`; drops degenerate ones.
void AddTriangle(StockMesh& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, const Vector3& outward) {
  const Vector3 normal = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
  // The cross product is twice the triangle's area long, so this cuts off at an area of about
  // 5e-7. It catches the triangles that collapse at a lathe's poles, where a whole ring sits at
  // radius 0.
  if (glm::dot(normal, normal) < 1e-12f) return;
  if (glm::dot(normal, outward) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A square grid of quads over origin + u * s + v * t for s, t in [0, 1].
void AddGrid(StockMesh& mesh, const Vector3& origin, const Vector3& u, const Vector3& v, int divisions,
             const Vector3& outward) {
  // The mesh may already hold other grids, as with Box's faces, so indices count from here.
  const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
  const float step = 1.0f / static_cast<float>(divisions);
  for (int row = 0; row <= divisions; ++row) {
    for (int column = 0; column <= divisions; ++column) {
      AddVertex(mesh, origin + u * (static_cast<float>(column) * step) + v * (static_cast<float>(row) * step));
    }
  }
  const int stride = divisions + 1;
  for (int row = 0; row < divisions; ++row) {
    for (int column = 0; column < divisions; ++column) {
      const auto at = [&](int r, int c) { return static_cast<std::uint16_t>(first + r * stride + c); };
      AddTriangle(mesh, at(row, column), at(row, column + 1), at(row + 1, column + 1), outward);
      AddTriangle(mesh, at(row, column), at(row + 1, column + 1), at(row + 1, column), outward);
    }
  }
}

// Six grids that share no vertices. For axis 0 and side 0.5 the normal is (1, 0, 0), u runs along
// y, v along z, and the grid starts at (0.5, -0.5, -0.5).
StockMesh Box() {
  StockMesh mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-0.5f, 0.5f}) {
      Vector3 normal(0.0f);
      normal[axis] = side * 2.0f;
      Vector3 u(0.0f);
      Vector3 v(0.0f);
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      AddGrid(mesh, normal * 0.5f - u * 0.5f - v * 0.5f, u, v, kFaceDivisions, normal);
    }
  }
  return mesh;
}

StockMesh Plane() {
  StockMesh mesh;
  mesh.twoSided = true;
  AddGrid(mesh, {-5.0f, 0.0f, -5.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, kPlaneDivisions, engine::Vec3::Up);
  return mesh;
}

// A solid of revolution about y through the profile points {radius, y}, top to
// bottom. The solids are convex and centred on the origin, so the direction
// from the origin to a triangle's centre points outwards.
template <std::size_t N>
StockMesh Lathe(const std::array<Vector2, N>& profile) {
  StockMesh mesh;
  for (const Vector2& point : profile) {
    for (int segment = 0; segment < kRoundSegments; ++segment) {
      const float angle = 2.0f * engine::kPi * static_cast<float>(segment) / kRoundSegments;
      AddVertex(mesh, {point.x * std::cos(angle), point.y, point.x * std::sin(angle)});
    }
  }
  for (std::size_t ring = 0; ring + 1 < N; ++ring) {
    for (int segment = 0; segment < kRoundSegments; ++segment) {
      const auto at = [&](std::size_t r, int s) {
        // The last segment closes onto the first: segment 15 asks for s = 16, which wraps to 0, so
        // the seam needs no second column of vertices.
        return static_cast<std::uint16_t>(r * kRoundSegments + static_cast<std::size_t>(s % kRoundSegments));
      };
      const std::uint16_t a = at(ring, segment);
      const std::uint16_t b = at(ring, segment + 1);
      const std::uint16_t c = at(ring + 1, segment + 1);
      const std::uint16_t d = at(ring + 1, segment);
      const auto centre = [&](std::uint16_t i, std::uint16_t j, std::uint16_t k) {
        return (mesh.vertices[i] + mesh.vertices[j] + mesh.vertices[k]) / 3.0f;
      };
      AddTriangle(mesh, a, b, c, centre(a, b, c));
      AddTriangle(mesh, a, c, d, centre(a, c, d));
    }
  }
  return mesh;
}

// Profile of a half-sphere cap of radius 0.5 from the pole to the equator, lifted by `lift`.
template <std::size_t N>
void Cap(std::array<Vector2, N>& profile, std::size_t first, std::size_t rings, float lift, bool top) {
  for (std::size_t i = 0; i <= rings; ++i) {
    const float angle = 0.5f * engine::kPi * static_cast<float>(i) / static_cast<float>(rings);
    const float y = 0.5f * std::cos(angle);
    // The top cap is stored pole first and the bottom one equator first, so the profile keeps
    // running downwards. With lift 0.5, i = 0 puts the top pole at y = 1 in the first slot and the
    // bottom pole at y = -1 in the last.
    profile[first + (top ? i : rings - i)] = {0.5f * std::sin(angle), top ? lift + y : -lift - y};
  }
}

constexpr std::size_t kCapRings = 4;

StockMesh Sphere() {
  std::array<Vector2, 2 * kCapRings + 1> profile{};
  Cap(profile, 0, kCapRings, 0.0f, true);
  // Starts on the slot where the top cap ended: both share the equator, so two caps of 5 points
  // fill 9 slots.
  Cap(profile, kCapRings, kCapRings, 0.0f, false);
  return Lathe(profile);
}

StockMesh Capsule() {
  std::array<Vector2, 2 * kCapRings + 2> profile{};
  Cap(profile, 0, kCapRings, 0.5f, true);
  // Starts one slot after the top cap's end, so the equators at y = 0.5 and y = -0.5 stay apart
  // and the band between them becomes the straight wall.
  Cap(profile, kCapRings + 1, kCapRings, 0.5f, false);
  return Lathe(profile);
}

StockMesh Cylinder() {
  return Lathe(std::array<Vector2, 5>{
      Vector2{0.0f, 1.0f}, Vector2{0.5f, 1.0f}, Vector2{0.5f, 0.0f}, Vector2{0.5f, -1.0f}, Vector2{0.0f, -1.0f}});
}

}  // namespace

const StockMesh& StockMesh::Of(engine::MeshShape shape) {
  static const StockMesh box = Box();
  static const StockMesh sphere = Sphere();
  static const StockMesh capsule = Capsule();
  static const StockMesh plane = Plane();
  static const StockMesh cylinder = Cylinder();
  switch (shape) {
    case engine::MeshShape::Box: return box;
    case engine::MeshShape::Sphere: return sphere;
    case engine::MeshShape::Capsule: return capsule;
    case engine::MeshShape::Plane: return plane;
    case engine::MeshShape::Cylinder: return cylinder;
  }
  return box;
}

}  // namespace desktop
