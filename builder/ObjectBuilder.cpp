/*
 * Carries out the builder's chained steps on the one object it points at. Steps returning a
 * reference go on configuring that object, while those returning a builder by value have made a
 * child, and the chain moves on to it. UI and collider steps fetch their component through Ensure,
 * so repeating one rewrites the same component instead of adding another.
 */
#include "builder/ObjectBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace builder {

ObjectBuilder& ObjectBuilder::Tag(std::string tag) {
  object_->SetTag(std::move(tag));
  return *this;
}

ObjectBuilder& ObjectBuilder::Layer(int layer) {
  object_->SetLayer(layer);
  return *this;
}

ObjectBuilder& ObjectBuilder::At(const engine::Vector3& position) {
  Transform().SetLocalPosition(position);
  return *this;
}

ObjectBuilder& ObjectBuilder::Turned(const engine::Vector3& eulerDegrees) {
  Transform().SetLocalEulerAngles(eulerDegrees);
  return *this;
}

ObjectBuilder& ObjectBuilder::Scaled(const engine::Vector3& scale) {
  Transform().SetLocalScale(scale);
  return *this;
}

ObjectBuilder& ObjectBuilder::Inactive() {
  object_->SetActive(false);
  return *this;
}

ObjectBuilder& ObjectBuilder::Rect(const engine::Vector2& position, const engine::Vector2& size,
                                   const engine::Vector2& anchor) {
  auto& rect = Ensure<engine::RectTransform>();
  // With both anchors on one point the parent's size adds nothing, so sizeDelta is the rectangle's
  // full size.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return *this;
}

ObjectBuilder& ObjectBuilder::Rect(const UiRect& rect) { return Rect(rect.position, rect.size, rect.anchor); }

ObjectBuilder& ObjectBuilder::FullRect() {
  auto& rect = Ensure<engine::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  // The anchors already span the parent, so a zero sizeDelta adds no margin.
  rect.sizeDelta = {0.0f, 0.0f};
  return *this;
}

// Ends in FullRect, so anchors and size set by an earlier Rect are overwritten.
ObjectBuilder& ObjectBuilder::Canvas(int sortingOrder) {
  Ensure<engine::Canvas>().sortingOrder = sortingOrder;
  return FullRect();
}

ObjectBuilder& ObjectBuilder::Box(const engine::Vector3& size) {
  Ensure<engine::BoxCollider>().size = size;
  return *this;
}

// Shares its collider with Box: calling Box afterwards resizes it but leaves isTrigger set.
ObjectBuilder& ObjectBuilder::Trigger(const engine::Vector3& size) {
  auto& box = Ensure<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return *this;
}

ObjectBuilder ObjectBuilder::Child(std::string name) {
  return ObjectBuilder(object_->GetWorld().CreateObject(std::move(name), &Transform()));
}

ObjectBuilder ObjectBuilder::ChildTemplate(std::string name) {
  engine::SceneObject& stored = object_->GetWorld().CreateTemplate(std::move(name));
  stored.GetTransform().SetParent(&Transform(), false);
  return ObjectBuilder(stored);
}

ObjectBuilder ObjectBuilder::Label(std::string name, std::string text, const UiRect& rect) {
  ObjectBuilder label = Child(std::move(name));
  // Add runs the lambda before it returns, while the `text` parameter it captures by reference is
  // still alive.
  label.Rect(rect).Add<engine::Text>([&text](engine::Text& t) {
    t.text = std::move(text);
    t.raycastTarget = false;
  });
  return label;
}

ObjectBuilder ObjectBuilder::ButtonChild(std::string name, const UiRect& rect) {
  ObjectBuilder button = Child(std::move(name));
  button.Rect(rect).Add<engine::Image>();
  button.Add<engine::Button>();
  return button;
}

engine::Transform& ObjectBuilder::Transform() const { return object_->GetTransform(); }

}  // namespace builder
