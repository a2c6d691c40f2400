#include "ec/PropComponent.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(PropComponent, EntityComponent, "GameFramework.EC.PropComponent");

void PropComponent::Awake() {
  EntityComponent::Awake();
  if (equippedProp) EquipProp(nullptr, false);
}

void PropComponent::OnInit() {
  LifeComponent* life = GetEntity() ? GetEntity()->GetEntityComponent<LifeComponent>() : nullptr;
  lifeComponent = life;
  if (life) dieConnection = life->onDieDelegate.Subscribe(*this, &PropComponent::OnEntityDie);
}

void PropComponent::OnDestroy() {
  dieConnection.Disconnect();
  EntityComponent::OnDestroy();
}

void PropComponent::OnEntityDie(engine::SceneObject&, engine::SceneObject*) { UnequipProp(); }

void PropComponent::EquipProp(Prop* p, bool unequipPrevious) {
  if (unequipPrevious) UnequipProp();
  Prop* prop = p ? p : equippedProp.Get();
  if (!prop) {
    engine::Debug::LogError("Tried to equip invalid Prop in EquipProp(Prop) in Entity.");
    return;
  }
  if (prop->GetEquipped(propEquipLocation.Get())) equippedProp = prop;
}

void PropComponent::UnequipProp() {
  if (Prop* prop = equippedProp.Get()) prop->GetUnequipped();
  equippedProp.Reset();
}

}  // namespace GameFramework::EC
