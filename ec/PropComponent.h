#pragma once
// The entity component of a carrier of props: it equips and drops one prop at
// its attachment point, and drops it when the carrier dies.

#include "ec/EntityComponent.h"
#include "ec/Prop.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class SceneObject;
}

namespace GameFramework::EC {

class LifeComponent;

class PropComponent : public EntityComponent {
 public:
  static void DeclareFields(engine::FieldDeclaration<PropComponent>& fields);
  // Editor data: a prop carried from the start (none for empty hands) and the
  // attachment point (for example a hand bone).
  explicit PropComponent(Prop* equippedProp = nullptr, engine::SceneObject* propEquipLocation = nullptr)
      : equippedProp(equippedProp), propEquipLocation(propEquipLocation) {}

  // The carried prop, or none.
  Prop* GetProp() const { return equippedProp.Get(); }
  engine::SceneObject* GetPropEquipLocation() const { return propEquipLocation.Get(); }

  // Attaches `p` (none: the current prop again), after dropping the current one
  // when `unequipPrevious`. A prop that cannot be attached is not taken.
  virtual void EquipProp(Prop* p = nullptr, bool unequipPrevious = false);
  virtual void UnequipProp();

  void Awake() override;
  void OnInit() override;
  void OnUpdate(float) override {}
  void OnDestroy() override;

 protected:
  engine::Ref<Prop> equippedProp;
  engine::Ref<engine::SceneObject> propEquipLocation;

 private:
  void OnEntityDie(engine::SceneObject& died, engine::SceneObject* deathCauser);

  engine::Ref<LifeComponent> lifeComponent;
  engine::ScopedConnection dieConnection;
};

}  // namespace GameFramework::EC
