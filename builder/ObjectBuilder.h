#pragma once
// Builds one scene object of a recipe in a chain that reads as level data: its
// tag, layer, placement, children, colliders, UI rectangle and components, each
// component configured where it is added. Inside a SceneBuilder's recipe the
// creation hooks run only once the recipe is done, so they see every field set.
// It keeps a plain pointer to its object: use it within the recipe only.

#include "builder/UiRect.h"
#include "builder/Wire.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Transform;
}

namespace builder {

class ObjectBuilder {
 public:
  explicit ObjectBuilder(engine::SceneObject& object) : object_(&object) {}

  ObjectBuilder& Tag(std::string tag);
  ObjectBuilder& Layer(int layer);
  // Local placement, relative to the parent.
  ObjectBuilder& At(const engine::Vector3& position);
  ObjectBuilder& Turned(const engine::Vector3& eulerDegrees);
  ObjectBuilder& Scaled(const engine::Vector3& scale);
  ObjectBuilder& Inactive();

  // A UI rectangle: `size` pixels at `position` from the anchor (centre by default).
  ObjectBuilder& Rect(const engine::Vector2& position, const engine::Vector2& size,
                      const engine::Vector2& anchor = {0.5f, 0.5f});
  ObjectBuilder& Rect(const UiRect& rect);
  // A UI rectangle covering its parent's.
  ObjectBuilder& FullRect();
  // Makes this object a canvas: a UI root covering the screen, drawn and hit
  // above canvases of lower sorting orders.
  ObjectBuilder& Canvas(int sortingOrder = 0);

  // A solid box, or a trigger zone, of `size` local units.
  ObjectBuilder& Box(const engine::Vector3& size);
  ObjectBuilder& Trigger(const engine::Vector3& size);

  template <class T, class Configure>
  T& Add(Configure&& configure) {
    T& component = object_->AddComponent<T>();
    configure(component);
    return component;
  }
  template <class T>
  T& Add() {
    return object_->AddComponent<T>();
  }
  // A component built from constructor arguments, for values a class takes only there.
  template <class T, class... A>
  T& AddWith(A&&... args) {
    return object_->AddComponent<T>(std::forward<A>(args)...);
  }

  // Applies a step of the game's own (its looks, say) without leaving the chain.
  template <class Step>
  ObjectBuilder& With(Step&& step) {
    step(*this);
    return *this;
  }

  ObjectBuilder Child(std::string name);
  // A template (a stored object, only copied) kept under this object, so that
  // it lives as long as this object does.
  ObjectBuilder ChildTemplate(std::string name);

  // A text label child; it lets pointers through to what lies under it.
  ObjectBuilder Label(std::string name, std::string text, const UiRect& rect);
  // A button child, its image the pointer target; a pointer going down on it
  // calls `method` on `target`, unless the target is gone.
  template <class T>
  ObjectBuilder Button(std::string name, const UiRect& rect, T& target, void (T::*method)()) {
    ObjectBuilder button = ButtonChild(std::move(name), rect);
    Wire(button.Get<engine::Button>()->onClick, target, [method](T& receiver) { (receiver.*method)(); });
    return button;
  }

  // The same, calling the method registered under `method` on the target's
  // class, so that level files can hold the call.
  ObjectBuilder Button(std::string name, const UiRect& rect, engine::Object& target, std::string_view method) {
    ObjectBuilder button = ButtonChild(std::move(name), rect);
    Call(button.Get<engine::Button>()->onClick, target, method);
    return button;
  }

  // A component of this object, or none.
  template <class T>
  T* Get() const {
    return object_->GetComponent<T>();
  }
  // The component of this object, added when it has none.
  template <class T>
  T& Ensure() {
    if (T* existing = object_->GetComponent<T>()) return *existing;
    return object_->AddComponent<T>();
  }
  engine::SceneObject& Object() const { return *object_; }
  engine::Transform& Transform() const;

 private:
  ObjectBuilder ButtonChild(std::string name, const UiRect& rect);

  engine::SceneObject* object_;
};

}  // namespace builder
