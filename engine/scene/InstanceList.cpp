#include "engine/scene/InstanceList.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

bool IsEnabledInCurrentWorld(const Component& component) {
  // A component gets its id when it is attached to its object.
  return component.Id() && component.IsLive() && component.Enabled() &&
         &component.Owner().GetWorld() == World::CurrentOrNull() && component.Owner().ActiveInHierarchy();
}

}  // namespace engine
