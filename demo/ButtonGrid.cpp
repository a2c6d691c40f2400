/*
 * Numbers the children that have a UI rectangle and turns each number into a column and a row;
 * other children take no cell.
 */
#include "demo/ButtonGrid.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace demo {

AF_REGISTER_TYPE(ButtonGrid, engine::Component, "Demo.ButtonGrid");

void ButtonGrid::LateUpdate() {
  const int perRow = columns > 0 ? columns : 1;
  int cell = 0;
  for (engine::Transform* child : GetTransform().Children()) {
    engine::RectTransform* rect = child->Owner().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    const float column = static_cast<float>(cell % perRow);
    const float row = static_cast<float>(cell / perRow);
    // With the default three columns of 120 by 120, cell 4 is column 1, row 1, centred at (180,
    // -180).
    rect->anchoredPosition = {(column + 0.5f) * cellSize.x, -(row + 0.5f) * cellSize.y};
    ++cell;
  }
}

}  // namespace demo
