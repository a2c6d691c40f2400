/*
 * Counts artillery hits on its object and passes each one on to the level's event list. It can
 * also play a starting effect through the object's Entity and remove its solid colliders; both are
 * registered as methods by name as well.
 */
#include "game/ArtilleryHitComponent.h"

#include "ec/Entity.h"
#include "ec/VFXComponent.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <vector>

AF_REGISTER_TYPE(ArtilleryHitComponent, engine::Component, "ArtilleryHitComponent");
AF_REGISTER_FIELDS(ArtilleryHitComponent, engine::Component);
AF_REGISTER_METHOD(ArtilleryHitComponent, "PlayStartingParticle", &ArtilleryHitComponent::PlayStartingParticle);
AF_REGISTER_METHOD(ArtilleryHitComponent, "DestroyColliders", &ArtilleryHitComponent::DestroyColliders);

void ArtilleryHitComponent::Start() {
  if (startingParticle) PlayStartingParticle();
}

void ArtilleryHitComponent::PlayStartingParticle() {
  auto* entity = GetComponent<GameFramework::EC::Entity>();
  if (!entity) {
    engine::Debug::LogWarning(ToString() + ": there is no Entity to play the starting particle with.");
    return;
  }
  // An Entity without a VFXComponent is accepted silently, unlike a missing Entity, which logs a
  // warning.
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
  // The whole name must match, so a shell object with a suffix added to its name would not count.
  if (other.Name() != kArtilleryShellName) return;
  // The count goes up before the event, so a handler that reads it sees this hit included. The
  // target is not marked as hit, so a further collision counts again.
  ++DestroyedEnemies;
  onArtillaryCollision.Invoke();
}

void ArtilleryHitComponent::DeclareFields(engine::FieldDeclaration<ArtilleryHitComponent>& fields) {
  fields.Add("onArtillaryCollision", &ArtilleryHitComponent::onArtillaryCollision);
  fields.Add("startingParticle", &ArtilleryHitComponent::startingParticle);
  fields.Add("startingParticleName", &ArtilleryHitComponent::startingParticleName);
}
