#pragma once
// The marks of a conveyor belt's texture, which a window does not draw: this
// object's children, spread evenly along its local x, shifted by the main
// texture offset of the belt's own material each frame, so that they move as
// the texture scrolls (Scroll_Track) and wrap round at the belt's ends. The
// marks sit on an object of their own, since the belt's scale is its size.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
}

namespace demo {

class BeltMarks final : public engine::Component {
 public:
  engine::Ref<engine::Renderer> belt;
  float length = 6.0f;  // local units the marks run along, centred on this object

  void LateUpdate() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Late; }
};

}  // namespace demo
