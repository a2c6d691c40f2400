#pragma once
// A gizmo sink that keeps every line it is given, in order, for tests.

#include "engine/editor/GizmoSink.h"

#include <vector>

namespace engine {

struct GizmoLine {
  Vector3 from{0.0f};
  Vector3 to{0.0f};
  Color color;
};

class GizmoRecorder final : public GizmoSink {
 public:
  void DrawLine(const Vector3& from, const Vector3& to, const Color& color) override;

  const std::vector<GizmoLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<GizmoLine> lines_;
};

}  // namespace engine
