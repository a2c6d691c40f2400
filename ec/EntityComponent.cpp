/*
 * Funnels the engine's three tick hooks into the single OnUpdate. Phases turns updateMode into the
 * one phase to run in, and that phase's hook passes on its own time step. Entity::Start calls Init
 * before the subclass can reach its siblings.
 */
#include "ec/EntityComponent.h"

#include "ec/Entity.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(EntityComponent, engine::Component, "GameFramework.EC.EntityComponent");
AF_REGISTER_FIELDS(EntityComponent, engine::Component);

void EntityComponent::Init(Entity& owner) {
  // Set before OnInit, because overrides call GetEntity there to look up other components.
  entity = owner;
  OnInit();
}

Entity* EntityComponent::GetEntity() const { return entity.Get(); }

engine::UpdatePhase EntityComponent::Phases() const {
  switch (updateMode) {
    case UpdateMode::Normal: return engine::UpdatePhase::Frame;
    case UpdateMode::Fixed: return engine::UpdatePhase::Fixed;
    case UpdateMode::Late: return engine::UpdatePhase::Late;
  }
  // Reached only if updateMode holds none of the three values; the component then asks for no
  // tick.
  return engine::UpdatePhase::None;
}

// The clocks are read from the world directly: this runs once per component and tick.
void EntityComponent::Update() { OnUpdate(engine::World::Current().GetTime().deltaTime); }
void EntityComponent::FixedUpdate() { OnUpdate(engine::World::Current().GetTime().fixedDeltaTime); }
void EntityComponent::LateUpdate() { OnUpdate(engine::World::Current().GetTime().deltaTime); }

void EntityComponent::DeclareFields(engine::FieldDeclaration<EntityComponent>& fields) {
  fields.Add("updateMode", &EntityComponent::updateMode);
}

}  // namespace GameFramework::EC
