/*
 * Computes UI rectangles in pixels from anchors, pivot, position and size. RectIn does the
 * arithmetic within a given parent, ObjectRect chooses which rectangle an object has, and
 * ScreenRectOf climbs the hierarchy to find the parent rectangle first. Nothing is cached, so each
 * call reflects the current fields and screen size.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(RectTransform, Component, "Engine.RectTransform");
AF_REGISTER_FIELDS(RectTransform, Component);

namespace {
Rect FullScreen() { return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }
}  // namespace

// In an 800 by 600 parent at the origin, the default fields give a zero anchor span, a size of 100
// by 100, a pivot point of (400, 300) and a low corner of (350, 250). Anchors (0, 0) and (1, 1)
// with a sizeDelta of (-20, -20) give 780 by 580 at (10, 10).
Rect RectTransform::RectIn(const Rect& parent) const {
  const Vector2 origin = parent.Min();
  const Vector2 parentSize(parent.width, parent.height);
  const Vector2 anchorLow = origin + anchorMin * parentSize;
  const Vector2 anchorSpan = (anchorMax - anchorMin) * parentSize;
  const Vector2 size = anchorSpan + sizeDelta;
  const Vector2 pivotPoint = anchorLow + anchorSpan * pivot + anchoredPosition;
  const Vector2 low = pivotPoint - size * pivot;
  return {low.x, low.y, size.x, size.y};
}

Rect RectTransform::ObjectRect(const SceneObject& object, const Rect& parentRect) {
  // The canvas test comes first, so a RectTransform on a root canvas's object does not affect the
  // result.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return FullScreen();
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect ? rect->RectIn(parentRect) : parentRect;
}

Rect RectTransform::ScreenRect() const { return ScreenRectOf(Owner()); }

Rect RectTransform::ScreenRectOf(const SceneObject& object) {
  const Transform* parent = object.GetTransform().Parent();
  return ObjectRect(object, parent ? ScreenRectOf(parent->Owner()) : FullScreen());
}

void RectTransform::DeclareFields(FieldDeclaration<RectTransform>& fields) {
  fields.Add("anchorMin", &RectTransform::anchorMin);
  fields.Add("anchorMax", &RectTransform::anchorMax);
  fields.Add("pivot", &RectTransform::pivot);
  fields.Add("anchoredPosition", &RectTransform::anchoredPosition);
  fields.Add("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
