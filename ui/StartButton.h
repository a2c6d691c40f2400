#pragma once
// The start button of the menu: a pointer going down on it starts the menu's
// transition. A child of the menu canvas; its object must be a UI pointer
// target (a RectTransform with a Button, or a raycast-target Image or Text).

#include "engine/scene/Component.h"

namespace GameFramework::UI {

class StartButton final : public engine::Component {
 public:
  void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace GameFramework::UI
