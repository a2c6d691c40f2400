/*
 * Spaces this object's children evenly over one belt length each frame and shifts them by the belt
 * material's texture offset.
 */
#include "demo/BeltMarks.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace demo {

AF_REGISTER_TYPE(BeltMarks, engine::Component, "Demo.BeltMarks");

void BeltMarks::LateUpdate() {
  engine::Renderer* renderer = belt.Get();
  if (!renderer) return;
  const float offset = renderer->GetMaterial()->MainTextureOffset().x;
  const auto& marks = GetTransform().Children();
  const float count = static_cast<float>(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    float along = std::fmod(static_cast<float>(i) / count + offset, 1.0f);
    // fmod keeps the sign of its first argument, so an offset scrolling backwards gives -0.25,
    // which wraps to 0.75.
    if (along < 0.0f) along += 1.0f;
    engine::Vector3 at = marks[i]->LocalPosition();
    at.x = (along - 0.5f) * length;
    marks[i]->SetLocalPosition(at);
  }
}

}  // namespace demo
