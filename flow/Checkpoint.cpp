/*
 * Tracks which checkpoint is active and puts objects back at its respawn point. Start subscribes
 * activation to the connected point of interest, and OnDestroy ends that subscription. Activation
 * moves the active flag from the previous checkpoint to this one and records it in `activated`,
 * which ActivatedCheckpoint reads.
 */
#include "flow/Checkpoint.h"

#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "flow/PointOfInterest.h"
#include "utility/SceneObjectExtensions.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework {

AF_REGISTER_TYPE(Checkpoint, engine::Component, "GameFramework.Checkpoint");
AF_REGISTER_FIELDS(Checkpoint, engine::Component);
AF_REGISTER_METHOD(Checkpoint, "ActivateCheckpoint", &Checkpoint::ActivateCheckpoint);
AF_REGISTER_METHOD(Checkpoint, "DeactivateCheckpoint", &Checkpoint::DeactivateCheckpoint);

Checkpoint* Checkpoint::ActivatedCheckpoint() {
  Checkpoint* checkpoint = activated.Get();
  // The reference may still resolve to a checkpoint that is no longer live, which counts as none.
  return checkpoint && checkpoint->IsLive() ? checkpoint : nullptr;
}

void Checkpoint::Start() {
  // The connection is made once, so a point of interest assigned after Start is not subscribed to.
  if (POI::PointOfInterest* poi = connectedPOI.Get()) {
    poiConnection = poi->onPOIActivated.Subscribe(*this, &Checkpoint::ActivateCheckpoint);
  }
}

void Checkpoint::OnDestroy() { poiConnection.Disconnect(); }

void Checkpoint::ActivateCheckpoint() {
  // Clearing comes before setting: when this checkpoint is already the active one, the reverse
  // order would leave its flag false.
  if (Checkpoint* previous = ActivatedCheckpoint()) previous->isCheckpointActive = false;
  isCheckpointActive = true;
  activated = engine::Ref<Checkpoint>(this);
}

bool Checkpoint::Respawn(engine::SceneObject& go) {
  const engine::Transform* point = checkpointRespawnTransform.Get();
  // Checked before the object is touched, so a failed respawn leaves it where it was.
  if (!point) {
    engine::Debug::LogWarning(ToString() + " has no respawn point: " + go.Name() + " cannot respawn there.");
    return false;
  }
  engine::Transform& transform = go.GetTransform();
  transform.SetPosition(point->Position());
  transform.SetRotation(point->Rotation());
  transform.SetLocalScale(point->LocalScale());
  // Revived after the move, so it comes back to life at the respawn point; an object without a
  // LifeComponent is just moved.
  if (auto* life = Utility::SceneObjectExtensions::GetEntityComponent<EC::LifeComponent>(&go)) life->Revive();
  return true;
}

void Checkpoint::DeclareFields(engine::FieldDeclaration<Checkpoint>& fields) {
  fields.Add("checkpointRespawnTransform", &Checkpoint::checkpointRespawnTransform);
  fields.Add("connectedPOI", &Checkpoint::connectedPOI);
}

}  // namespace GameFramework
