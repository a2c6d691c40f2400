#pragma once
// The world's operations for the engine's own parts (components, objects,
// transforms, physics, routines, tweens, UI, presentation): attaching and
// activating, and running a callback so that a failure it throws is logged and
// ends that callback only. Gameplay code, the demo and tests use the public
// interfaces of World, SceneObject and Component instead.

#include "engine/scene/World.h"

#include <utility>

namespace engine {

class WorldInternals {
 public:
  static void AttachComponent(World& world, SceneObject& owner, Component* component, const ComponentType& type) {
    world.AttachComponent(owner, component, type);
  }
  static void RefreshActivation(World& world, SceneObject& object) { world.RefreshActivation(object); }
  static void ActivateHierarchy(World& world, SceneObject& object) { world.ActivateHierarchy(object); }
  static void DeactivateHierarchy(World& world, SceneObject& object) { world.DeactivateHierarchy(object); }
  static void SetComponentEnabled(World& world, Component& component, bool enabled) {
    world.SetComponentEnabled(component, enabled);
  }
  template <class F>
  static void Guard(World& world, F&& callback) {
    world.Guard(std::forward<F>(callback));
  }
  static void LogException(World& world, const char* what) { world.LogException(what); }
  static ObjectId RemapCopied(const World& world, ObjectId id) { return world.RemapCopied(id); }
};

}  // namespace engine
