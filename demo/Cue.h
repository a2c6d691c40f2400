#pragma once
// A moment of a level's script: the level data fills its event list, and a
// key press during play fires it. The scripted player presses the keys; so can
// a player at the desktop.

#include "engine/Component.h"
#include "engine/EventList.h"
#include "engine/KeyCode.h"

namespace demo {

class Cue final : public engine::Component {
 public:
  engine::KeyCode key = engine::KeyCode::None;
  engine::EventList<> onFire;

  void Fire() { onFire.Invoke(); }

  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }
};

}  // namespace demo
