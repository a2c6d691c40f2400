#include "ec/EntityComponent.h"

#include "ec/Entity.h"
#include "engine/Time.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(EntityComponent, engine::Component, "GameFramework.EC.EntityComponent");

void EntityComponent::Init(Entity& owner) {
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
  return engine::UpdatePhase::None;
}

void EntityComponent::Update() { OnUpdate(engine::Time::DeltaTime()); }
void EntityComponent::FixedUpdate() { OnUpdate(engine::Time::FixedDeltaTime()); }
void EntityComponent::LateUpdate() { OnUpdate(engine::Time::DeltaTime()); }

}  // namespace GameFramework::EC
