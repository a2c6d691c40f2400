#include "game/Particle.h"

#include "game/UIManager.h"

AF_REGISTER_TYPE(Particle, engine::Component, "Particle");

void Particle::OnParticleSystemStopped(engine::ParticleSystem& system) {
  if (!listening_) return;
  if (UIManager* manager = UIManager::Instance()) manager->EffectStopped(system);
}
