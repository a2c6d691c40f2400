#pragma once
// The common base of the gesture detectors (Tapping, Swiping, Dragging,
// Swerving): components that read the pointer and touches once per frame and
// raise events. It adds nothing; an InputInfo names its detector through it.

#include "engine/scene/Component.h"

namespace GameFramework::InputFramework {

class InputMode : public engine::Component {
 public:
  ~InputMode() override = 0;

  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }
};

}  // namespace GameFramework::InputFramework
