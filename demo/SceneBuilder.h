#pragma once
// The demo's scene-building API: level data reads as a list of objects with
// their tags, placement, children and configured components. Scene recipes run
// inside an activation batch, so components are configured before their
// creation hooks run.

#include "engine/RectTransform.h"
#include "engine/World.h"

#include <string>
#include <utility>

namespace demo {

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
  // A UI rectangle covering its parent.
  ObjectBuilder& FullRect() {
    auto& rect = Ensure<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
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

  ObjectBuilder Child(std::string name) {
    return ObjectBuilder(object_->GetWorld().CreateObject(std::move(name), &object_->GetTransform()));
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
