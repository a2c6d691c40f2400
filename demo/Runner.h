#pragma once
// Runs the player along the track (world +z) during play and stops it at the
// track's end, where the reward-multiplier board lies on levels that have
// one. The player's animation follows: moving while it runs, idling after.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace GameFramework::EC {
class AnimationComponent;
}

namespace demo {

class Runner final : public engine::Component {
 public:
  float speed = 6.0f;      // metres per second of game time
  float trackEnd = 30.0f;  // world z at which the run stops

  void Start() override;
  void FixedUpdate() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Fixed; }

 private:
  engine::Ref<GameFramework::EC::AnimationComponent> animation_;
  bool running_ = false;
};

}  // namespace demo
