/*
 * Decides whether a contact concerns a record and carries out the record's action. Execute is the
 * entry: the object must match, the kind of contact must be listed, and only then does Act reach
 * the event list, the animation, the game state or the input handler. A record keeps no memory of
 * earlier contacts, so one that lists Stay acts again on each Stay contact.
 */
#include "flow/POIInfo.h"

#include "ec/AnimationComponent.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "utility/SceneObjectExtensions.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>

namespace GameFramework::POI {

AF_REGISTER_FIELDS(POIInfo, void);

void POIInfo::Init() {
  // An empty list would let no contact through Execute. A list with entries is left alone, so a
  // second call changes nothing.
  if (triggerTypes.empty()) triggerTypes.push_back(TriggerType::Enter);
}

bool POIInfo::Matches(const engine::SceneObject& target) const {
  // A matching tag is enough by itself; a target that fails it can still match as the object
  // below.
  if (!matchTag.empty() && target.CompareTag(matchTag)) return true;
  const engine::SceneObject* object = matchObject.Get();
  // Identity counts here, so another object made like matchObject does not match.
  return object && object->IsLive() && object == &target;
}

void POIInfo::Execute(engine::SceneObject& target, TriggerType triggerType) {
  if (!Matches(target)) return;
  // The search stops at the first hit, so a kind listed twice still acts once per contact.
  if (std::find(triggerTypes.begin(), triggerTypes.end(), triggerType) == triggerTypes.end()) return;
  Act(target);
}

void POIInfo::Act(engine::SceneObject& target) {
  switch (poiAction) {
    case POIAction::CallEvent: eventToCall.Invoke(); break;
    case POIAction::PlayAnimation: PlayAnimation(target); break;
    case POIAction::PauseGame: GameManager::PauseGame(); break;
    case POIAction::ResumeGame: GameManager::ResumeGame(); break;
    // With wasLevelComplete false this may put the player back at a checkpoint instead of ending
    // the level. Repeated contacts do no harm after the end, as EndGame ignores them.
    case POIAction::EndGame: GameManager::EndGame(wasLevelComplete); break;
    case POIAction::SwitchInputInfo:
      if (InputFramework::InputHandler* handler = inputHandler.Get()) handler->SwitchToInputInfo(inputInfoToSwitchTo);
      break;
  }
}

void POIInfo::PlayAnimation(engine::SceneObject& target) const {
  // The animation belongs to the object that touched the zone, not to the zone; a target without
  // the component is left alone.
  auto* animation = Utility::SceneObjectExtensions::GetEntityComponent<EC::AnimationComponent>(&target);
  if (!animation) return;
  if (!customAnim) {
    animation->TransitionVariable(customAnimState, customAnimStateValue);
  } else if (triggerAnim) {
    animation->TransitionTrigger(customAnimTrigger);
  }
}

void POIInfo::DeclareFields(engine::FieldDeclaration<POIInfo>& fields) {
  fields.Add("haveMatchObject", &POIInfo::haveMatchObject);
  // The conditions refer to other fields by the name given to Add, so renaming a field means
  // changing the ShowWhen calls that mention it.
  fields.Add("matchTag", &POIInfo::matchTag).ShowWhen("haveMatchObject", false);
  fields.Add("matchObject", &POIInfo::matchObject).ShowWhen("haveMatchObject", true);
  fields.Add("triggerTypes", &POIInfo::triggerTypes);
  fields.Add("poiAction", &POIInfo::poiAction);
  fields.Add("eventToCall", &POIInfo::eventToCall).ShowWhen("poiAction", POIAction::CallEvent);
  fields.Add("animState", &POIInfo::animState).ShowWhen("poiAction", POIAction::PlayAnimation);
  fields.Add("customAnim", &POIInfo::customAnim).ShowWhen("poiAction", POIAction::PlayAnimation);
  fields.Add("triggerAnim", &POIInfo::triggerAnim).ShowWhen("customAnim", true);
  fields.Add("customAnimTrigger", &POIInfo::customAnimTrigger).ShowWhen("triggerAnim", true);
  fields.Add("customAnimState", &POIInfo::customAnimState).ShowWhen("triggerAnim", false);
  fields.Add("customAnimStateValue", &POIInfo::customAnimStateValue).ShowWhen("triggerAnim", false);
  fields.Add("wasLevelComplete", &POIInfo::wasLevelComplete).ShowWhen("poiAction", POIAction::EndGame);
  fields.Add("inputHandler", &POIInfo::inputHandler).ShowWhen("poiAction", POIAction::SwitchInputInfo);
  fields.Add("inputInfoToSwitchTo", &POIInfo::inputInfoToSwitchTo).ShowWhen("poiAction", POIAction::SwitchInputInfo);
}

}  // namespace GameFramework::POI
