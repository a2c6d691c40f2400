/*
 * Filters a zone's contacts before an effect sees them. Awake settles whom the property acts on,
 * and ModifyProperty then checks the target, checks and raises the count for that kind of contact,
 * and calls the subclass.
 */
#include "effectors/BaseEffectorProperty.h"

#include "effectors/Effector.h"
#include "effectors/EffectorTarget.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(BaseEffectorProperty, engine::Component, "GameFramework.Effectors.BaseEffectorProperty");
AF_REGISTER_FIELDS(BaseEffectorProperty, engine::Component);

namespace {
// Contacts of one kind a property accepts in its lifetime (stays are not counted).
constexpr std::int32_t kAcceptedContacts = 2;
}  // namespace

void BaseEffectorProperty::Awake() { VerifyTarget(); }

void BaseEffectorProperty::VerifyTarget() {
  effectorReference = GetComponent<Effector>();
  const Effector* zone = effectorReference.Get();
  // Returns before the target check below, so the property stays enabled even without a target.
  if (!zone) {
    engine::Debug::LogWarning("No Effector reference found yet you are trying to access it");
    return;
  }
  // The zone's target is copied once, as either an object or a tag, so later changes to the zone's
  // target do not reach this property.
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
  // A stay has no counter and always passes.
  if (!count) return true;
  // The count stops at the limit: entries one and two pass, the third is refused, and exits are
  // counted apart.
  if (*count >= kAcceptedContacts) return false;
  ++*count;
  return true;
}

void BaseEffectorProperty::ModifyProperty(engine::Collider& other, TriggerType triggerType) {
  // Tested before counting, so that contacts of other objects do not use up the limit.
  if (!IsEffectorTarget(other.Owner(), targetObject, targetTag)) return;
  if (!CountAccepted(triggerType)) return;
  OnModifyProperty(other);
}

void BaseEffectorProperty::StartPersistent(engine::Routine routine) {
  GameManager::StartPersistentRoutine(std::move(routine));
}

void BaseEffectorProperty::DeclareFields(engine::FieldDeclaration<BaseEffectorProperty>& fields) {
  fields.Add("hasEffectCountdown", &BaseEffectorProperty::hasEffectCountdown);
  fields.Add("effectCountdown", &BaseEffectorProperty::effectCountdown).ShowWhen("hasEffectCountdown", true);
  fields.Add("haveTargetObject", &BaseEffectorProperty::haveTargetObject);
  fields.Add("targetTag", &BaseEffectorProperty::targetTag).ShowWhen("haveTargetObject", false);
  fields.Add("targetObject", &BaseEffectorProperty::targetObject).ShowWhen("haveTargetObject", true);
  // The counters are fields as well: a property that starts with 1 here accepts just one more
  // entry.
  fields.Add("numberOfEnterCollisions", &BaseEffectorProperty::numberOfEnterCollisions);
  fields.Add("numberOfExitCollisions", &BaseEffectorProperty::numberOfExitCollisions);
}

}  // namespace GameFramework::Effectors
