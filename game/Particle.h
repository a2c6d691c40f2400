#pragma once
// Sits on each effect of the preview panel: once it has run, it hands the
// effect's stop reports to the current preview manager.

#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/Component.h"

class Particle final : public engine::Component, public engine::ParticleSystemStopHandler {
 public:
  // From here on the stops of its particle system are heard.
  void Start() override { listening_ = true; }
  void OnParticleSystemStopped(engine::ParticleSystem& system) override;

 private:
  bool listening_ = false;
};
