/*
 * Decides whether a canvas is a root; the search starts at the parent so it cannot find itself.
 */
#include "engine/Canvas.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

AF_REGISTER_TYPE(Canvas, Component, "Engine.Canvas");

bool Canvas::IsRootCanvas() const {
  const Transform* parent = GetTransform().Parent();
  return !parent || !parent->Owner().GetComponentInParent<Canvas>();
}

}  // namespace engine
