#include "flow/POIInfo.h"

#include "ec/AnimationComponent.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "utility/SceneObjectExtensions.h"

#include <algorithm>

namespace GameFramework::POI {

const std::vector<Utility::ConditionalField>& POIInfo::FieldConditions() {
  using Utility::ConditionalDisplayAttribute;
  static const std::vector<Utility::ConditionalField> conditions{
      {"matchTag", ConditionalDisplayAttribute("haveMatchObject", false)},
      {"matchObject", ConditionalDisplayAttribute("haveMatchObject", true)},
      {"eventToCall", ConditionalDisplayAttribute("poiAction", POIAction::CallEvent)},
      {"animState", ConditionalDisplayAttribute("poiAction", POIAction::PlayAnimation)},
      {"customAnim", ConditionalDisplayAttribute("poiAction", POIAction::PlayAnimation)},
      {"triggerAnim", ConditionalDisplayAttribute("customAnim", true)},
      {"customAnimTrigger", ConditionalDisplayAttribute("triggerAnim", true)},
      {"customAnimState", ConditionalDisplayAttribute("triggerAnim", false)},
      {"customAnimStateValue", ConditionalDisplayAttribute("triggerAnim", false)},
      {"wasLevelComplete", ConditionalDisplayAttribute("poiAction", POIAction::EndGame)},
      {"inputHandler", ConditionalDisplayAttribute("poiAction", POIAction::SwitchInputInfo)},
      {"inputInfoToSwitchTo", ConditionalDisplayAttribute("poiAction", POIAction::SwitchInputInfo)},
  };
  return conditions;
}

void POIInfo::Init() {
  if (triggerTypes.empty()) triggerTypes.push_back(TriggerType::Enter);
}

bool POIInfo::Matches(const engine::SceneObject& target) const {
  if (!matchTag.empty() && target.CompareTag(matchTag)) return true;
  const engine::SceneObject* object = matchObject.Get();
  return object && object->IsLive() && object == &target;
}

void POIInfo::Execute(engine::SceneObject& target, TriggerType triggerType) {
  if (!Matches(target)) return;
  if (std::find(triggerTypes.begin(), triggerTypes.end(), triggerType) == triggerTypes.end()) return;
  Act(target);
}

void POIInfo::Act(engine::SceneObject& target) {
  switch (poiAction) {
    case POIAction::CallEvent: eventToCall.Invoke(); break;
    case POIAction::PlayAnimation: PlayAnimation(target); break;
    case POIAction::PauseGame: GameManager::PauseGame(); break;
    case POIAction::ResumeGame: GameManager::ResumeGame(); break;
    case POIAction::EndGame: GameManager::EndGame(wasLevelComplete); break;
    case POIAction::SwitchInputInfo:
      if (InputFramework::InputHandler* handler = inputHandler.Get()) handler->SwitchToInputInfo(inputInfoToSwitchTo);
      break;
  }
}

void POIInfo::PlayAnimation(engine::SceneObject& target) const {
  auto* animation = Utility::SceneObjectExtensions::GetEntityComponent<EC::AnimationComponent>(&target);
  if (!animation) return;
  if (!customAnim) {
    animation->TransitionVariable(customAnimState, customAnimStateValue);
  } else if (triggerAnim) {
    animation->TransitionTrigger(customAnimTrigger);
  }
}

}  // namespace GameFramework::POI
