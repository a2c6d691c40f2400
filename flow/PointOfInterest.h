#pragma once
// A trigger zone of a level that makes things happen when objects enter it,
// stay in it or leave it: each contact raises onPOIActivated, then runs the
// records in list order. Any code may call HandlePOI to simulate a contact.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "flow/POIInfo.h"
#include "flow/TriggerType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace GameFramework::POI {

class PointOfInterest final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<PointOfInterest>& fields);
  using OnPOIActivated = engine::Event<>;

  std::vector<POIInfo> pointOfInterestInfos;
  // Raised on every contact of any object, before the records run.
  OnPOIActivated onPOIActivated;

  // Runs one contact of `target`.
  void HandlePOI(engine::SceneObject& target, TriggerType triggerType);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace GameFramework::POI
