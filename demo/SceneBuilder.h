#pragma once
// The demo's scene-building API: level data reads as a list of objects with
// their tags, placement, children and configured components. Scene recipes run
// inside an activation batch, so components are configured before their
// creation hooks run.

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/core/EventList.h"
#include "engine/ui/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>
#include <utility>

namespace demo {

// A UI rectangle: `size` pixels with its centre at `position` from the anchor
// (a fraction of the parent's rectangle; its centre by default).
struct UiRect {
  engine::Vector2 position{0.0f};
  engine::Vector2 size{100.0f, 100.0f};
  engine::Vector2 anchor{0.5f, 0.5f};
};

// How a button looks: its image's colour and its caption's ink and size.
struct ButtonLook {
  engine::Color fill = engine::Color::White();
  engine::Color ink = engine::Color::White();
  int fontSize = 14;
};

// Adds to `list` a call on `target`; the call is skipped once the target is gone.
template <class T, class... Args, class Call>
void Wire(engine::EventList<Args...>& list, T& target, Call&& call) {
  list.template AddListener<T>(target, std::forward<Call>(call));
}

class ObjectBuilder {
 public:
  explicit ObjectBuilder(engine::SceneObject& object) : object_(&object) {}

  ObjectBuilder& Tag(std::string tag) {
    object_->SetTag(std::move(tag));
    return *this;
  }
  ObjectBuilder& At(const engine::Vector3& position) {
    object_->GetTransform().SetLocalPosition(position);
    return *this;
  }
  ObjectBuilder& Turned(const engine::Vector3& eulerDegrees) {
    object_->GetTransform().SetLocalEulerAngles(eulerDegrees);
    return *this;
  }
  ObjectBuilder& Scaled(const engine::Vector3& scale) {
    object_->GetTransform().SetLocalScale(scale);
    return *this;
  }
  ObjectBuilder& Inactive() {
    object_->SetActive(false);
    return *this;
  }
  // A UI rectangle: `size` pixels at `position` from the anchor (centre by default).
  ObjectBuilder& Rect(const engine::Vector2& position, const engine::Vector2& size,
                      const engine::Vector2& anchor = {0.5f, 0.5f}) {
    auto& rect = Ensure<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return *this;
  }
  ObjectBuilder& Rect(const UiRect& rect) { return Rect(rect.position, rect.size, rect.anchor); }
  // A UI rectangle covering its parent.
  ObjectBuilder& FullRect() {
    auto& rect = Ensure<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return *this;
  }

  // Makes this object a canvas: a UI root covering the screen, drawn and hit
  // above canvases of lower sorting orders.
  ObjectBuilder& Canvas(int sortingOrder = 0) {
    Ensure<engine::Canvas>().sortingOrder = sortingOrder;
    return FullRect();
  }
  // A solid box, or a trigger zone, of `size` local units.
  ObjectBuilder& Box(const engine::Vector3& size) {
    Ensure<engine::BoxCollider>().size = size;
    return *this;
  }
  ObjectBuilder& Trigger(const engine::Vector3& size) {
    auto& box = Ensure<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return *this;
  }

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
  // A component built from constructor arguments (for editor values a class takes only there).
  template <class T, class... A>
  T& AddWith(A&&... args) {
    return object_->AddComponent<T>(std::forward<A>(args)...);
  }

  ObjectBuilder Child(std::string name) {
    return ObjectBuilder(object_->GetWorld().CreateObject(std::move(name), &object_->GetTransform()));
  }
  // A template (a stored object, only copied) kept under this object, so that it
  // lives as long as this object does.
  ObjectBuilder ChildTemplate(std::string name) {
    engine::SceneObject& stored = object_->GetWorld().CreateTemplate(std::move(name));
    stored.GetTransform().SetParent(&object_->GetTransform(), false);
    return ObjectBuilder(stored);
  }

  // What a window shows of this object: a stock mesh in `color`, `scale` times
  // its unit size, its centre `offset` from the object's origin. It sits on a
  // child, so that the object's own scale, and so its collider, stay as they
  // are; headless it is data only.
  ObjectBuilder& Looks(engine::MeshShape shape, const engine::Color& color,
                       const engine::Vector3& scale = {1.0f, 1.0f, 1.0f},
                       const engine::Vector3& offset = engine::Vector3(0.0f)) {
    auto material = std::make_shared<engine::Material>("Look");
    material->color = color;
    Child("Look").At(offset).Scaled(scale).Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
      renderer.shape = shape;
      renderer.SetSharedMaterial(std::move(material));
    });
    return *this;
  }
  // A coloured image behind this UI object's children; pointers go through it.
  ObjectBuilder& Backdrop(const engine::Color& color) {
    auto& image = Ensure<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return *this;
  }
  // The ink and size of this object's text label.
  ObjectBuilder& Font(int fontSize, const engine::Color& ink = engine::Color::White()) {
    auto& text = Get<engine::Text>();
    text.fontSize = fontSize;
    text.color = ink;
    return *this;
  }

  // A text label; it lets pointers through to what lies under it.
  ObjectBuilder Label(std::string name, std::string text, const UiRect& rect) {
    ObjectBuilder label = Child(std::move(name));
    label.Rect(rect).Add<engine::Text>([&text](engine::Text& t) {
      t.text = std::move(text);
      t.raycastTarget = false;
    });
    return label;
  }
  // A button with a caption; a pointer going down on it calls `method` on `target`.
  template <class T>
  ObjectBuilder Button(std::string name, std::string caption, const UiRect& rect, T& target, void (T::*method)(),
                       const ButtonLook& look = {}) {
    ObjectBuilder button = Child(std::move(name));
    button.Rect(rect).Add<engine::Image>([&look](engine::Image& image) { image.color = look.fill; });
    Wire(button.Add<engine::Button>().onClick, target, [method](T& receiver) { (receiver.*method)(); });
    button.Label("Caption", std::move(caption), {{0.0f, 0.0f}, rect.size}).Font(look.fontSize, look.ink);
    return button;
  }

  // A component this builder added.
  template <class T>
  T& Get() const {
    return *object_->GetComponent<T>();
  }
  engine::SceneObject& Object() const { return *object_; }
  engine::Transform& Transform() const { return object_->GetTransform(); }

 private:
  template <class T>
  T& Ensure() {
    if (T* existing = object_->GetComponent<T>()) return *existing;
    return object_->AddComponent<T>();
  }

  engine::SceneObject* object_;
};

class SceneBuilder {
 public:
  explicit SceneBuilder(engine::World& world) : world_(world) {}
  ObjectBuilder Object(std::string name) { return ObjectBuilder(world_.CreateObject(std::move(name))); }
  ObjectBuilder Template(std::string name) { return ObjectBuilder(world_.CreateTemplate(std::move(name))); }
  engine::World& World() const { return world_; }

 private:
  engine::World& world_;
};

}  // namespace demo
