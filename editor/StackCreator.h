#pragma once
// The level designer's pile builder: placed where a pile should stand, it
// builds one (grounded by a downward ray when asked) and can delete the last
// one again; in the editor view it shows the pile's footprint.

#include "engine/input/KeyNames.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/editor/GizmoDrawer.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class StackCreator final : public engine::Component, public engine::GizmoDrawer {
 public:
  static void DeclareFields(engine::FieldDeclaration<StackCreator>& fields);
  // When not empty, each pile gets a new parent of this name.
  std::string newParentName = "Stack";
  bool keepGrounded = true;
  int groundMask = 0;  // layers that count as ground
  std::vector<engine::Ref<engine::SceneObject>> stackTemplates;
  int minStackSize = 5;              // editor range 1 to 100
  int maxStackSize = 10;             // editor range 1 to 100
  float bottomObjectScale = 1.0f;    // editor range 0.5 to 2
  float topObjectScale = 1.0f;       // editor range 0.5 to 2
  float scaleVariation = 0.5f;       // editor range 0 to 0.5, a fraction of the scale
  float randomPositionOffset = 0.0f; // editor range 0 to 0.5
  float startRotationVariance = 0.0f;   // degrees, editor range 0 to 180
  float objectRotationVariance = 0.0f;  // degrees, editor range 0 to 180
  float objectRotationOffset = 0.0f;    // degrees, editor range -180 to 180
  bool compoundCapsuleCollider = false;
  float yOffset = 0.0f;  // editor range -0.1 to 0.1, times each object's scale
  // Read by the editor tooling: place a pile here, and replace the last one.
  engine::KeyCode placementKey = engine::KeyCode::S;
  engine::KeyCode replacementKey = engine::KeyCode::R;

  // The objects returned for the last pile. DeleteLastStack destroys them but
  // keeps the list, whose references then read as none.
  std::vector<engine::Ref<engine::SceneObject>> _history;

  void CreateStack();
  void DeleteLastStack();
  // Runs when a value is edited: the minimum never exceeds the maximum.
  void OnValidate();
  void OnDrawGizmos(engine::Gizmos& gizmos) override;

 private:
  void drawStackIndicator(engine::Gizmos& gizmos, const engine::Vector3& point, const engine::Color& color,
                          float width, float depth) const;
};
