/*
 * Looks up an object's Entity for the typed template in the header, and searches the object's
 * descendants by name.
 */
#include "utility/SceneObjectExtensions.h"

#include "engine/core/Debug.h"
#include "engine/scene/Transform.h"

namespace GameFramework::Utility {

AF_REGISTER_TYPE(SceneObjectExtensions, void, "GameFramework.Utility.SceneObjectExtensions");

EC::Entity* SceneObjectExtensions::EntityOf(engine::SceneObject* go) {
  // A null object takes the same path as one without an Entity: a warning, then null.
  EC::Entity* entity = go ? go->GetComponentExact<EC::Entity>() : nullptr;
  if (!entity) engine::Debug::LogWarning("GetEntityComponent called on a sceneobject without the Component Entity.");
  return entity;
}

engine::Transform* SceneObjectExtensions::FindFirstChildWithName(engine::SceneObject* go, std::string_view name,
                                                                 bool recursive) {
  if (!go || go->State() == engine::ObjectState::Destroyed) return nullptr;
  const auto& children = go->GetTransform().Children();
  for (engine::Transform* child : children) {
    // With children A and X, where A also holds an X, the direct child X is returned, because this
    // loop ends before the descent starts.
    if (child->Owner().Name() == name) return child;
  }
  if (!recursive) return nullptr;
  for (engine::Transform* child : children) {
    if (engine::Transform* found = FindFirstChildWithName(&child->Owner(), name, true)) return found;
  }
  return nullptr;
}

}  // namespace GameFramework::Utility
