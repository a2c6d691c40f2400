/*
 * Passes a particle system's stop to the current UIManager, dropping it before Start or when there
 * is no manager.
 */
#include "game/Particle.h"

#include "engine/serialization/FieldDeclaration.h"
#include "game/UIManager.h"

AF_REGISTER_TYPE(Particle, engine::Component, "Particle");
AF_REGISTER_NO_FIELDS(Particle, engine::Component);

void Particle::OnParticleSystemStopped(engine::ParticleSystem& system) {
  if (!listening_) return;
  if (UIManager* manager = UIManager::Instance()) manager->EffectStopped(system);
}
