#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

AF_REGISTER_TYPE(Canvas, Component, "Engine.Canvas");

bool Canvas::IsRootCanvas() const {
  const Transform* parent = GetTransform().Parent();
  return !parent || !parent->Owner().GetComponentInParent<Canvas>();
}

}  // namespace engine
