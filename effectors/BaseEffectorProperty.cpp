#include "effectors/BaseEffectorProperty.h"

#include "effectors/Effector.h"
#include "effectors/EffectorTarget.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(BaseEffectorProperty, engine::Component, "GameFramework.Effectors.BaseEffectorProperty");

namespace {
// Contacts of one kind a property accepts in its lifetime (stays are not counted).
constexpr std::int32_t kAcceptedContacts = 2;
}  // namespace

const std::vector<Utility::ConditionalField>& BaseEffectorProperty::FieldConditions() {
  using Utility::ConditionalDisplayAttribute;
  static const std::vector<Utility::ConditionalField> conditions{
      {"effectCountdown", ConditionalDisplayAttribute("hasEffectCountdown", true)},
      {"targetTag", ConditionalDisplayAttribute("haveTargetObject", false)},
      {"targetObject", ConditionalDisplayAttribute("haveTargetObject", true)},
  };
  return conditions;
}

void BaseEffectorProperty::Awake() { VerifyTarget(); }

void BaseEffectorProperty::VerifyTarget() {
  effectorReference = GetComponent<Effector>();
  const Effector* zone = effectorReference.Get();
  if (!zone) {
    engine::Debug::LogWarning("No Effector reference found yet you are trying to access it");
    return;
  }
  if (!haveTargetObject) {
    if (zone->HaveTargetObject()) {
      targetObject = zone->TargetObject();
    } else {
      targetTag = zone->TargetTag();
    }
  }
  if (!targetObject.Get() && !targetTag) {
    engine::Debug::LogError("No target found");
    SetEnabled(false);
  }
}

bool BaseEffectorProperty::CountAccepted(TriggerType triggerType) {
  std::int32_t* count = triggerType == TriggerType::Enter  ? &numberOfEnterCollisions
                        : triggerType == TriggerType::Exit ? &numberOfExitCollisions
                                                           : nullptr;
  if (!count) return true;
  if (*count >= kAcceptedContacts) return false;
  ++*count;
  return true;
}

void BaseEffectorProperty::ModifyProperty(engine::Collider& other, TriggerType triggerType) {
  if (!IsEffectorTarget(other.Owner(), targetObject, targetTag)) return;
  if (!CountAccepted(triggerType)) return;
  OnModifyProperty(other);
}

void BaseEffectorProperty::StartPersistent(engine::Routine routine) {
  GameManager::StartPersistentRoutine(std::move(routine));
}

}  // namespace GameFramework::Effectors
