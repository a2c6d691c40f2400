/*
 * Keeps one prop on a carrier. Awake attaches the prop set in the editor, OnInit subscribes to the
 * entity's death, and both a death and a direct call end in UnequipProp. The equippedProp
 * reference is the state they share.
 */
#include "ec/PropComponent.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(PropComponent, EntityComponent, "GameFramework.EC.PropComponent");
AF_REGISTER_FIELDS(PropComponent, EntityComponent);

void PropComponent::Awake() {
  EntityComponent::Awake();
  // Passes false because unequipping first would clear equippedProp, the very reference EquipProp
  // falls back on when given null.
  if (equippedProp) EquipProp(nullptr, false);
}

void PropComponent::OnInit() {
  LifeComponent* life = GetEntity() ? GetEntity()->GetEntityComponent<LifeComponent>() : nullptr;
  lifeComponent = life;
  // An entity without a LifeComponent gets no subscription, so its prop stays until it is
  // unequipped by a call.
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
  // A refused attachment leaves equippedProp as it was.
  if (prop->GetEquipped(propEquipLocation.Get())) equippedProp = prop;
}

void PropComponent::UnequipProp() {
  if (Prop* prop = equippedProp.Get()) prop->GetUnequipped();
  equippedProp.Reset();
}

void PropComponent::DeclareFields(engine::FieldDeclaration<PropComponent>& fields) {
  fields.Add("equippedProp", &PropComponent::equippedProp);
  fields.Add("propEquipLocation", &PropComponent::propEquipLocation);
}

}  // namespace GameFramework::EC
