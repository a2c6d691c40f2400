#pragma once
// A line through a list of points, in world space or in the object's own
// space, optionally closed into a loop.

#include "engine/render/Renderer.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace engine {

class LineRenderer final : public Renderer {
 public:
  static void DeclareFields(FieldDeclaration<LineRenderer>& fields);
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool loop = false;
  bool useWorldSpace = true;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; surplus points are dropped. Negative counts are refused.
  void SetPositionCount(int count);
  // Out of range: error logged; the get returns zero.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, const Vector3& position);
  // Replaces all points (the count becomes the list's length).
  void SetPositions(const std::vector<Vector3>& positions);
  const std::vector<Vector3>& Positions() const { return positions_; }

  // Around the points in the space they are given in; empty at the origin without points.
  Bounds LocalBounds() const override;
  Bounds WorldBounds() const override;

 private:
  bool CheckIndex(int index) const;

  std::vector<Vector3> positions_;
};

}  // namespace engine
