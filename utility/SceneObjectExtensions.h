#pragma once
// Entity lookups and child searches on a scene object.

#include "ec/Entity.h"
#include "engine/scene/SceneObject.h"

#include <string_view>

namespace engine {
class Transform;
}

namespace GameFramework::Utility {

class SceneObjectExtensions {
 public:
  // As Entity::GetEntityComponent, for the Entity on `go` itself (not its parents or children).
  template <class T>
  static T* GetEntityComponent(engine::SceneObject* go, bool add = false);

  // The transform of the first descendant named exactly `name`, or none. Every
  // level checks all its direct children before descending into any of them,
  // and the descent goes child by child; `go` itself is never compared.
  static engine::Transform* FindFirstChildWithName(engine::SceneObject* go, std::string_view name,
                                                   bool recursive = true);

 private:
  static EC::Entity* EntityOf(engine::SceneObject* go);
};

template <class T>
T* SceneObjectExtensions::GetEntityComponent(engine::SceneObject* go, bool add) {
  EC::Entity* entity = EntityOf(go);
  return entity ? entity->GetEntityComponent<T>(add) : nullptr;
}

}  // namespace GameFramework::Utility
