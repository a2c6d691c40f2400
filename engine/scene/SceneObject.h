#pragma once
// A scene object: name, tag, layer, activation, a transform (always its first
// component) and an ordered list of components. Created, copied and destroyed
// only through its World.

#include "engine/scene/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;
class World;

class SceneObject final : public Object {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and all its parents, and part of a scene (templates never are).
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsTemplate() const { return template_; }
  // Build index of the scene the object belongs to; -1 for templates and for
  // objects that survive loads, which no load destroys.
  int SceneIndex() const { return scene_; }

  Transform& GetTransform() const;
  World& GetWorld() const { return *world_; }

  // Adds a component; on an active object its creation and enable hooks run
  // at once (or at the end of the current activation batch).
  template <class T, class... A>
  T& AddComponent(A&&... args);

  // First component of class T or a subclass of it.
  template <class T>
  T* GetComponent() const;
  // First component whose class is exactly T.
  template <class T>
  T* GetComponentExact() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object, then its descendants depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents up to the root.
  template <class T>
  T* GetComponentInParent() const;

  // Live components in order (destroyed ones are skipped by the accessors above).
  const std::vector<Component*>& Components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class PhysicsWorld;
  friend class ContactDispatcher;
  SceneObject() = default;

  // Every component joins its object here, its type already set.
  void Append(Component* component) {
    components_.push_back(component);
    contactHooks_ = contactHooks_ | component->Type().contactHooks;
  }

  template <class T, class Visit>
  bool VisitDescendants(bool includeInactive, Visit&& visit) const;

  World* world_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int scene_ = 0;
  bool activeSelf_ = true;
  bool template_ = false;
  bool physicsDirty_ = false;
  int colliderCount_ = 0;  // colliders on this object, kept by the physics world
  std::vector<Component*> components_;  // non-owning; [0] is the transform
  // The contact hooks some component overrides, for skipping objects that hear
  // none. Kept after a removal: an extra bit costs a walk that calls no one.
  ContactHook contactHooks_ = ContactHook::None;
};

}  // namespace engine

#include "engine/scene/Transform.h"
#include "engine/scene/SceneObject.inl"
