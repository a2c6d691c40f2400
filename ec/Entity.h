#pragma once
// The root of an actor. When its scene object is created it indexes the entity
// components on that object (never its parents or children) by their exact
// class; when first enabled it initialises them in their order on the object
// (indexing those attached in between as well).
// Other code asks the entity for a component of a class instead of searching.

#include "ec/EntityComponent.h"
#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <type_traits>
#include <vector>

namespace GameFramework::EC {

class Entity final : public engine::Component {
 public:
  // Keyed by the component's concrete class. An entry whose component has been
  // destroyed (or marked for destruction) stays and reads as absent.
  struct ComponentEntry {
    engine::TypeKey type = nullptr;
    engine::Ref<EntityComponent> component;
  };

  // The component of exactly class T (a subclass or a base finds nothing), or none.
  // With `add`, a missing one is added (and left uninitialised).
  template <class T>
  T* GetEntityComponent(bool add = false);
  // Attaches a new T and registers it; none when a live T is already registered.
  // The new component is not initialised: its entity stays none until Init.
  template <class T>
  T* AddEntityComponent();
  const std::vector<ComponentEntry>& EntityComponents() const { return entityComponents; }

  void Awake() override;
  void Start() override;

 private:
  EntityComponent* Find(engine::TypeKey type) const;
  void Store(engine::TypeKey type, EntityComponent& component);
  void LogMissing(engine::TypeKey type) const;
  void LogAddFailed(engine::TypeKey type) const;
  void LogAlreadyPresent(engine::TypeKey type) const;

  std::vector<ComponentEntry> entityComponents;
};

inline EntityComponent* Entity::Find(engine::TypeKey type) const {
  for (const ComponentEntry& entry : entityComponents) {
    if (entry.type != type) continue;
    EntityComponent* component = entry.component.Get();
    return component && component->IsLive() ? component : nullptr;
  }
  return nullptr;
}

template <class T>
T* Entity::GetEntityComponent(bool add) {
  static_assert(std::is_base_of_v<EntityComponent, T>, "entity components derive from EntityComponent");
  const engine::TypeKey type = engine::KeyOf<T>();
  if (EntityComponent* found = Find(type)) return static_cast<T*>(found);
  if (!add) {
    LogMissing(type);
    return nullptr;
  }
  if constexpr (!std::is_abstract_v<T>) {
    if (T* added = AddEntityComponent<T>()) return added;
  }
  LogAddFailed(type);
  return nullptr;
}

template <class T>
T* Entity::AddEntityComponent() {
  static_assert(std::is_base_of_v<EntityComponent, T> && !std::is_abstract_v<T>, "only a concrete component can be added");
  const engine::TypeKey type = engine::KeyOf<T>();
  if (Find(type)) {
    LogAlreadyPresent(type);
    return nullptr;
  }
  T& added = Owner().AddComponent<T>();
  // Its own creation hook may have destroyed it already.
  if (!added.IsLive()) return nullptr;
  Store(type, added);
  return &added;
}

}  // namespace GameFramework::EC
