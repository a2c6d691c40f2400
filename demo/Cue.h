#pragma once
// A moment of a level's script: the level data fills its event list, and
// during play a key press fires it, or a tap whose camera ray hits the cue's
// own object (one with a collider, standing in the level). The scripted
// player presses the keys and taps; so can a player at the desktop.

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/input/KeyCode.h"

namespace demo {

class Cue final : public engine::Component {
 public:
  engine::KeyCode key = engine::KeyCode::None;
  engine::EventList<> onFire;

  void Fire() { onFire.Invoke(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  void OnTap(engine::SceneObject* tapped);

  engine::ScopedConnection tap_;
};

}  // namespace demo
