/*
 * Keeps a line's points and works out the box around them. Access by index goes through
 * CheckIndex, so a bad index is logged and changes nothing.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

#include <string>

namespace engine {

AF_REGISTER_TYPE(LineRenderer, Renderer, "Engine.LineRenderer");
AF_REGISTER_FIELDS(LineRenderer, Renderer);

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    Debug::LogError("A line renderer's position count cannot be negative.");
    return;
  }
  positions_.resize(static_cast<std::size_t>(count), Vector3(0.0f));
}

bool LineRenderer::CheckIndex(int index) const {
  // The sign is tested here because callers then cast to an unsigned type, where a negative index
  // would become huge.
  if (index >= 0 && index < PositionCount()) return true;
  Debug::LogError("Line renderer position index " + std::to_string(index) + " is out of range; there are " +
                  std::to_string(PositionCount()) + " positions.");
  return false;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return CheckIndex(index) ? positions_[static_cast<std::size_t>(index)] : Vector3(0.0f);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (CheckIndex(index)) positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }

Bounds LineRenderer::LocalBounds() const {
  if (positions_.empty()) return {};
  // The box starts at the first point with no size. For points at x = 2 and 4 it spans 2 to 4;
  // starting from the origin would stretch it to 0. Line widths are not counted.
  Bounds bounds{positions_.front(), Vector3(0.0f)};
  for (const Vector3& point : positions_) bounds.Encapsulate(point);
  return bounds;
}

// World-space points need no transform, so their own box is already the answer.
Bounds LineRenderer::WorldBounds() const { return useWorldSpace ? LocalBounds() : Renderer::WorldBounds(); }

void LineRenderer::DeclareFields(FieldDeclaration<LineRenderer>& fields) {
  // The points themselves are not declared as a field.
  fields.Add("startWidth", &LineRenderer::startWidth);
  fields.Add("endWidth", &LineRenderer::endWidth);
  fields.Add("startColor", &LineRenderer::startColor);
  fields.Add("endColor", &LineRenderer::endColor);
  fields.Add("loop", &LineRenderer::loop);
  fields.Add("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace engine
