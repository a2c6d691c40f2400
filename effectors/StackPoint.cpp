#include "effectors/StackPoint.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(StackPoint, engine::Component, "GameFramework.Effectors.StackPoint");

const std::vector<Utility::ConditionalField>& StackPoint::FieldConditions() {
  static const std::vector<Utility::ConditionalField> conditions{
      {"stackSize", Utility::ConditionalDisplayAttribute("stackHasFiniteSize", true)},
  };
  return conditions;
}

engine::Vector3 StackPoint::GetStackBounds() const {
  engine::Vector3 bounds{0.0f};
  for (const engine::Transform* child : GetTransform().Children()) {
    if (child->Owner().State() == engine::ObjectState::Destroyed) continue;
    if (const engine::Renderer* renderer = child->Owner().GetComponent<engine::Renderer>()) {
      bounds += renderer->WorldBounds().Size() * stackDirection;
    }
  }
  return bounds;
}

}  // namespace GameFramework::Effectors
