/*
 * Measures how far a pile reaches by summing the renderer sizes of the anchor's direct children.
 * No height is cached, so a child that leaves the pile stops counting at the next call.
 */
#include "effectors/StackPoint.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(StackPoint, engine::Component, "GameFramework.Effectors.StackPoint");
AF_REGISTER_FIELDS(StackPoint, engine::Component);

engine::Vector3 StackPoint::GetStackBounds() const {
  engine::Vector3 bounds{0.0f};
  for (const engine::Transform* child : GetTransform().Children()) {
    // A destroyed object may still be listed here; counting it would leave a gap in the pile.
    if (child->Owner().State() == engine::ObjectState::Destroyed) continue;
    if (const engine::Renderer* renderer = child->Owner().GetComponent<engine::Renderer>()) {
      // With direction (0, 1, 0), children 2 and 3 high give (0, 5, 0); their widths drop out.
      bounds += renderer->WorldBounds().Size() * stackDirection;
    }
  }
  return bounds;
}

void StackPoint::DeclareFields(engine::FieldDeclaration<StackPoint>& fields) {
  fields.Add("stackDirection", &StackPoint::stackDirection);
  fields.Add("stackOffset", &StackPoint::stackOffset);
  fields.Add("stackHasFiniteSize", &StackPoint::stackHasFiniteSize);
  fields.Add("stackSize", &StackPoint::stackSize).ShowWhen("stackHasFiniteSize", true);
  fields.Add("stackPileCount", &StackPoint::stackPileCount);
  fields.Add("stackIsComplete", &StackPoint::stackIsComplete);
}

}  // namespace GameFramework::Effectors
