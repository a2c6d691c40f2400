#pragma once
// Lays out the UI rectangles of its object's children in rows of `columns`
// cells from the top left, every frame after the updates, as a layout group
// would: buttons made at run time under it find their place.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace demo {

class ButtonGrid final : public engine::Component {
 public:
  int columns = 3;
  engine::Vector2 cellSize{120.0f, 120.0f};

  void LateUpdate() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Late; }
};

}  // namespace demo
