#pragma once
// Template members of SceneObject (included by SceneObject.h).

#include "engine/scene/CurrentWorldScope.h"

#include <memory>

namespace engine {

namespace detail {
// Hands a new component to the world, which owns it and runs its hooks.
void AttachComponent(SceneObject& owner, Component* component, const ComponentType& type);
}  // namespace detail

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  const CurrentWorldScope current(GetWorld());
  T* component = new T(std::forward<A>(args)...);
  detail::AttachComponent(*this, component, ComponentTypeOf<T>());
  return *component;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (Component* c : components_) {
    if (c->State() == ObjectState::Destroyed) continue;
    if (auto* typed = dynamic_cast<T*>(c)) return typed;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentExact() const {
  for (Component* c : components_) {
    if (c->State() != ObjectState::Destroyed && c->Type().key == KeyOf<T>()) return static_cast<T*>(c);
  }
  return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  for (Component* c : components_) {
    if (c->State() == ObjectState::Destroyed) continue;
    if (auto* typed = dynamic_cast<T*>(c)) out.push_back(typed);
  }
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <class T, class Visit>
bool SceneObject::VisitDescendants(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !ActiveInHierarchy()) return false;
  if (visit(*this)) return true;
  for (Transform* child : GetTransform().Children()) {
    if (child->Owner().State() == ObjectState::Destroyed) continue;
    if (child->Owner().template VisitDescendants<T>(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDescendants<T>(includeInactive, [&](const SceneObject& object) {
    found = object.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitDescendants<T>(includeInactive, [&](const SceneObject& object) {
    object.GetComponents(out);
    return false;
  });
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (T* found = t->Owner().template GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine

