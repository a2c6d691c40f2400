#include "game/ArtilleryHitComponent.h"

#include "ec/Entity.h"
#include "ec/VFXComponent.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <vector>

AF_REGISTER_TYPE(ArtilleryHitComponent, engine::Component, "ArtilleryHitComponent");

void ArtilleryHitComponent::Start() {
  if (startingParticle) PlayStartingParticle();
}

void ArtilleryHitComponent::PlayStartingParticle() {
  auto* entity = GetComponent<GameFramework::EC::Entity>();
  if (!entity) {
    engine::Debug::LogWarning(ToString() + ": there is no Entity to play the starting particle with.");
    return;
  }
  if (auto* effects = entity->GetEntityComponent<GameFramework::EC::VFXComponent>()) {
    effects->PlayVFX(startingParticleName, true, false);
  }
}

void ArtilleryHitComponent::DestroyColliders() {
  engine::World& world = Owner().GetWorld();
  for (engine::Collider* collider : Owner().GetComponents<engine::Collider>()) {
    if (!collider->isTrigger) world.Destroy(*collider);
  }
}

void ArtilleryHitComponent::OnParticleCollision(engine::SceneObject& other) {
  if (other.Name() != kArtilleryShellName) return;
  ++DestroyedEnemies;
  onArtillaryCollision.Invoke();
}
