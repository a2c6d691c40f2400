/*
 * Decides whether a canvas heads its hierarchy, and declares its sorting order as a serialized
 * field.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(Canvas, Component, "Engine.Canvas");
AF_REGISTER_FIELDS(Canvas, Component);

bool Canvas::IsRootCanvas() const {
  // Starting at the parent's object keeps this canvas from counting as its own ancestor.
  const Transform* parent = GetTransform().Parent();
  return !parent || !parent->Owner().GetComponentInParent<Canvas>();
}

void Canvas::DeclareFields(FieldDeclaration<Canvas>& fields) {
  fields.Add("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
