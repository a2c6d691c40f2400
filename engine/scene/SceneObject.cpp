/*
 * Works out whether an object is active from its own flag and those of its ancestors, and tells
 * the world when that outcome changes. A layer change is passed on to the physics world.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Debug.h"
#include "engine/core/MethodRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldInternals.h"

namespace engine {

AF_REGISTER_METHOD(SceneObject, "SetActive", &SceneObject::SetActive);

Transform& SceneObject::GetTransform() const { return *static_cast<Transform*>(components_.front()); }

bool SceneObject::ActiveInHierarchy() const {
  if (template_) return false;
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (!t->Owner().activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || State() == ObjectState::Destroyed) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent the flag changes but the outcome is false both times, so nothing is
  // run; the new flag counts once the parent is active.
  if (wasActive == ActiveInHierarchy()) return;
  if (active) {
    WorldInternals::ActivateHierarchy(*world_, *this);
  } else {
    WorldInternals::DeactivateHierarchy(*world_, *this);
  }
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A layer must be between 0 and 31.");
    return;
  }
  layer_ = layer;
  // Its colliders take the new layer's filter at the next physics step.
  if (colliderCount_ > 0 && !physicsDirty_) {
    // While this is set the object is not marked a second time.
    physicsDirty_ = true;
    world_->Physics().MarkMoved(*this);
  }
}

}  // namespace engine
