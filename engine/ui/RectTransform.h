#pragma once
// The UI rectangle of an object, beside its Transform. Anchors and pivot are
// fractions of the parent's rectangle; anchoredPosition places the pivot
// relative to the anchors' reference point, and sizeDelta is the size beyond
// the anchors' span (the plain size when both anchors coincide). Rotation and
// scale play no part in the layout (a view may draw the rotation about z).

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class SceneObject;

class RectTransform final : public Component {
 public:
  static void DeclareFields(FieldDeclaration<RectTransform>& fields);
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The rectangle in pixels (origin bottom-left) within `parent`.
  Rect RectIn(const Rect& parent) const;
  // The rectangle in pixels: a root canvas covers the whole screen; any other
  // rectangle lies in its nearest ancestor's (the screen when there is none).
  Rect ScreenRect() const;

  // The pixel rectangle of any object: its own RectTransform's within
  // `parentRect`, the screen for a root canvas, else `parentRect` itself.
  static Rect ObjectRect(const SceneObject& object, const Rect& parentRect);
  static Rect ScreenRectOf(const SceneObject& object);
};

}  // namespace engine
