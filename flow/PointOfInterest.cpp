/*
 * Turns the physics engine's three trigger callbacks into calls of HandlePOI, which raises the
 * event and offers the contact to each record; the records themselves decide whether it concerns
 * them.
 */
#include "flow/PointOfInterest.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::POI {

AF_REGISTER_TYPE(PointOfInterest, engine::Component, "GameFramework.POI.PointOfInterest");
AF_REGISTER_FIELDS(PointOfInterest, engine::Component);

void PointOfInterest::Awake() {
  // Taken by reference, so that Init completes the stored records and not copies.
  for (POIInfo& info : pointOfInterestInfos) info.Init();
}

void PointOfInterest::HandlePOI(engine::SceneObject& target, TriggerType triggerType) {
  // The event carries neither the target nor the kind of contact, so a subscriber cannot tell
  // entering from staying or leaving.
  onPOIActivated.Raise();
  for (POIInfo& info : pointOfInterestInfos) info.Execute(target, triggerType);
}

void PointOfInterest::OnTriggerEnter(engine::Collider& other) { HandlePOI(other.Owner(), TriggerType::Enter); }
void PointOfInterest::OnTriggerStay(engine::Collider& other) { HandlePOI(other.Owner(), TriggerType::Stay); }
void PointOfInterest::OnTriggerExit(engine::Collider& other) { HandlePOI(other.Owner(), TriggerType::Exit); }

void PointOfInterest::DeclareFields(engine::FieldDeclaration<PointOfInterest>& fields) {
  fields.Add("pointOfInterestInfos", &PointOfInterest::pointOfInterestInfos);
}

}  // namespace GameFramework::POI
