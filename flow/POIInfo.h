#pragma once
// One record of a point of interest: what must touch the zone (a tag or one
// object), on which kinds of contact, and the action that follows. Plain level
// data kept inside its PointOfInterest.

#include "ec/AnimState.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "flow/POIAction.h"
#include "flow/TriggerType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace GameFramework::InputFramework {
class InputHandler;
}

namespace GameFramework::POI {

class POIInfo {
 public:
  static void DeclareFields(engine::FieldDeclaration<POIInfo>& fields);
  // Editor choice between showing matchTag and matchObject; matching tries both.
  bool haveMatchObject = false;
  // Empty: no match by tag.
  std::string matchTag;
  // None: no match by object.
  engine::Ref<engine::SceneObject> matchObject;
  // Empty until Init, which makes it [Enter].
  std::vector<TriggerType> triggerTypes;
  POIAction poiAction = POIAction::CallEvent;
  engine::EventList<> eventToCall;
  // Shown by the editor for PlayAnimation; not read when playing.
  EC::AnimState animState = EC::AnimState::Idling;
  bool customAnim = false;
  bool triggerAnim = false;
  std::string customAnimTrigger;
  std::string customAnimState;
  bool customAnimStateValue = false;
  bool wasLevelComplete = false;
  engine::Ref<InputFramework::InputHandler> inputHandler;
  int inputInfoToSwitchTo = 0;

  // Completes the record once, when its zone is created.
  void Init();
  // Runs the record for one contact of `target`.
  void Execute(engine::SceneObject& target, TriggerType triggerType);
  bool Matches(const engine::SceneObject& target) const;

 private:
  void Act(engine::SceneObject& target);
  void PlayAnimation(engine::SceneObject& target) const;
};

}  // namespace GameFramework::POI
