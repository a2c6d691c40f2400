/*
 * Passes trigger and collision contacts to the property components of the zone, then decides
 * whether the contact removes the zone. Awake gathers those components and Start derives the
 * removal delay from them, so Start depends on Awake having run. The contact callbacks all end in
 * HandleTrigger, which filters by contact kind, runs the properties in order and last applies the
 * zone's own target test. Since a property can destroy objects, references are resolved again
 * between the steps.
 */
#include "effectors/Effector.h"

#include "effectors/BaseEffectorProperty.h"
#include "effectors/EffectorTarget.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(Effector, engine::Component, "GameFramework.Effectors.Effector");
AF_REGISTER_FIELDS(Effector, engine::Component);

namespace {
// The removal waits for the longest effect, and a little more.
constexpr float kDestructionMargin = 0.1f;
}  // namespace

void Effector::Awake() {
  std::vector<BaseEffectorProperty*> properties;
  Owner().GetComponents(properties);
  effectorComponents.assign(properties.begin(), properties.end());
  // ReactsTo finds nothing in an empty list, so without this default the zone would ignore its
  // contacts.
  if (triggerTypes.empty()) triggerTypes = {TriggerType::Enter};
}

void Effector::Start() {
  if (enterDestructionTimeManually) return;
  // The value already set acts as a lower bound. With destructionTime 2 and countdowns of 1 and 5
  // the result is 5.1 seconds; with a single countdown of 1 it is 2.1.
  float longest = destructionTime;
  for (const auto& property : effectorComponents) {
    if (const BaseEffectorProperty* live = property.Get()) longest = std::max(longest, live->EffectCountdown());
  }
  destructionTime = longest + kDestructionMargin;
}

void Effector::OnCollisionEnter(const engine::Collision& collision) {
  // The dereference requires a collision that carries a collider; there is no null check here or
  // in the two callbacks below.
  HandleTrigger(*collision.collider, TriggerType::Enter);
}

void Effector::OnCollisionStay(const engine::Collision& collision) {
  HandleTrigger(*collision.collider, TriggerType::Stay);
}

void Effector::OnCollisionExit(const engine::Collision& collision) {
  HandleTrigger(*collision.collider, TriggerType::Exit);
}

bool Effector::ReactsTo(TriggerType triggerType) const {
  return std::find(triggerTypes.begin(), triggerTypes.end(), triggerType) != triggerTypes.end();
}

// A failure raised by a property leaves this call: the later properties and
// the removal do not run for this contact.
void Effector::HandleTrigger(engine::Collider& other, TriggerType triggerType) {
  if (!ReactsTo(triggerType)) return;
  // A property may destroy the other object outright; the reference then reads as none.
  const engine::Ref<engine::Collider> contact(other);
  for (std::size_t i = 0, count = effectorComponents.size(); i < count; ++i) {
    BaseEffectorProperty* property = effectorComponents[i].Get();
    // Resolved on each pass because the property before may have destroyed the contact. In that
    // case the handling ends, and the zone's removal is skipped too.
    engine::Collider* collider = contact.Get();
    if (!collider) return;
    if (property && property->IsLive()) property->ModifyProperty(*collider, triggerType);
  }
  const engine::Collider* collider = contact.Get();
  // This test guards the removal alone. The properties above have already been called for contacts
  // that are not the zone's target.
  if (!collider || !IsEffectorTarget(collider->Owner(), targetObject, targetTag)) return;
  // Liveness is asked after the properties have run, since one of them may have ended the zone,
  // and the lines below work on its owner.
  if (!destroysSelfUponCollision || !IsLive()) return;
  if (hideBeforeDestroy) Owner().SetActive(false);
  Owner().GetWorld().Destroy(Owner(), destructionTime);
}

void Effector::DeclareFields(engine::FieldDeclaration<Effector>& fields) {
  fields.Add("triggerTypes", &Effector::triggerTypes);
  fields.Add("effectorProperties", &Effector::effectorProperties);
  fields.Add("haveTargetObject", &Effector::haveTargetObject);
  fields.Add("targetTag", &Effector::targetTag).ShowWhen("haveTargetObject", false);
  fields.Add("targetObject", &Effector::targetObject).ShowWhen("haveTargetObject", true);
  fields.Add("destroysSelfUponCollision", &Effector::destroysSelfUponCollision);
  fields.Add("enterDestructionTimeManually", &Effector::enterDestructionTimeManually)
      .ShowWhen("destroysSelfUponCollision", true);
  fields.Add("destructionTime", &Effector::destructionTime).ShowWhen("enterDestructionTimeManually", true);
  fields.Add("hideBeforeDestroy", &Effector::hideBeforeDestroy).ShowWhen("destroysSelfUponCollision", true);
}

}  // namespace GameFramework::Effectors
