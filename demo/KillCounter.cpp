/*
 * Adds each death to a static count shared by all counters, then raises the new total.
 */
#include "demo/KillCounter.h"

#include "game/ArtilleryHitComponent.h"

namespace demo {

AF_REGISTER_TYPE(KillCounter, engine::Component, "Demo.KillCounter");

void KillCounter::CountKill(const std::string& victim) {
  ++ArtilleryHitComponent::DestroyedEnemies;
  onKillCounted.Raise(victim, ArtilleryHitComponent::DestroyedEnemies);
}

}  // namespace demo
