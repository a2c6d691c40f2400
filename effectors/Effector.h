#pragma once
// A zone in the level (a gate, a pickup, a power-up) that hands the contacts
// of its scene object, trigger and solid alike, to the effector properties on
// the same object, and may then remove itself. The properties decide on their
// own whether a contact is their target and how often they react.

#include "effectors/SerializableEffectorProperty.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "flow/TriggerType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace GameFramework::Effectors {

class BaseEffectorProperty;

class Effector final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Effector>& fields);
  // Contact kinds the zone reacts to; left empty, Enter only (set when created).
  std::vector<TriggerType> triggerTypes;
  // Editor-side choice of property classes; not read at run time.
  std::vector<SerializableEffectorProperty> effectorProperties;
  // The zone's target is one object (true) or a tag (false).
  bool haveTargetObject = false;
  std::optional<std::string> targetTag;  // none matches no tag
  engine::Ref<engine::SceneObject> targetObject;
  // Remove the zone after a contact with its target.
  bool destroysSelfUponCollision = false;
  // Keep destructionTime as set; otherwise it grows to cover every property's countdown.
  bool enterDestructionTimeManually = false;
  float destructionTime = 0.0f;  // seconds from the contact to the removal
  // Deactivate the zone at once when it is going to be removed.
  bool hideBeforeDestroy = true;

  bool HaveTargetObject() const { return haveTargetObject; }
  const std::optional<std::string>& TargetTag() const { return targetTag; }
  engine::SceneObject* TargetObject() const { return targetObject.Get(); }
  // The property components of the zone in their order on it, gathered when created.
  const std::vector<engine::Ref<BaseEffectorProperty>>& EffectorComponents() const { return effectorComponents; }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override { HandleTrigger(other, TriggerType::Enter); }
  void OnTriggerStay(engine::Collider& other) override { HandleTrigger(other, TriggerType::Stay); }
  void OnTriggerExit(engine::Collider& other) override { HandleTrigger(other, TriggerType::Exit); }
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;


 private:
  void HandleTrigger(engine::Collider& other, TriggerType triggerType);
  bool ReactsTo(TriggerType triggerType) const;

  std::vector<engine::Ref<BaseEffectorProperty>> effectorComponents;
};

}  // namespace GameFramework::Effectors
