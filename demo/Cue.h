#pragma once
// Something in the level that a tap sets off: during play, a tap whose camera
// ray hits the cue's own object (one with a collider, standing in the level)
// runs its event list, which the level data fills.

#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/scene/Component.h"

namespace demo {

class Cue final : public engine::Component {
 public:
  engine::EventList<> onFire;

  void Fire() { onFire.Invoke(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTap(engine::SceneObject* tapped);

  engine::ScopedConnection tap_;
};

}  // namespace demo
