#pragma once
// A place in a level from which a player who loses can continue: touching the
// connected point of interest makes this the activated checkpoint, and a lost
// level with the respawn option puts the player back here instead of ending.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldValue.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework {

namespace POI {
class PointOfInterest;
}

class Checkpoint final : public engine::Component {
  // Kept by the run's world, so every world starts with none activated.
  struct ActivationState {
    engine::Ref<Checkpoint> activated;
  };

 public:
  static void DeclareFields(engine::FieldDeclaration<Checkpoint>& fields);
  // Position, rotation and scale given to the respawned player.
  engine::Ref<engine::Transform> checkpointRespawnTransform;
  // The zone whose contacts activate this checkpoint.
  engine::Ref<POI::PointOfInterest> connectedPOI;

  // The one activated checkpoint of the run; none once its object is gone.
  static Checkpoint* ActivatedCheckpoint();
  bool IsCheckpointActive() const { return isCheckpointActive; }
  void SetIsCheckpointActive(bool active) { isCheckpointActive = active; }

  void ActivateCheckpoint();
  // Clears the flag only: a lost level still respawns here.
  void DeactivateCheckpoint() { isCheckpointActive = false; }
  // Puts `go` on the respawn point and revives it at full health. False, with
  // nothing changed, when there is no respawn point.
  bool Respawn(engine::SceneObject& go);

  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr engine::WorldValue<&ActivationState::activated> activated{};

  bool isCheckpointActive = false;
  engine::ScopedConnection poiConnection;
};

}  // namespace GameFramework
