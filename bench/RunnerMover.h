#pragma once
// The scripted mover of the engine version of the runner scene: moves its
// object along +z through the transform in every physics step, speeds up in
// every zone it enters, and keeps a frame timer.

#include "bench/RunnerScene.h"

#include "engine/scene/Component.h"

namespace bench {

class RunnerMover final : public engine::Component {
 public:
  float speed = runner::kStartSpeed;  // units per second
  float timer = 0.0f;                 // seconds since it last started over
  runner::Counts* counts = nullptr;   // non-owning; the run outlives its world

  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame | engine::UpdatePhase::Fixed; }
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& zone) override;
  void OnTriggerExit(engine::Collider& zone) override;
};

}  // namespace bench
