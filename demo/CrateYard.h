#pragma once
// Crate piles beside the road, built from code by the pile builder
// (CreateStacksFromCode, five piles in a row about the world's origin) and
// gathered under the yard's own object, so that the row stands, turns and
// scales with the yard. The piles have no colliders: they decorate and
// change nothing in play. A pile builder (StackCreator) stands beside them
// for the editor view, where its keys place more piles on the yard's ground.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>

namespace builder {
class SceneBuilder;
}

namespace demo {

class CrateYard final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<CrateYard>& fields);
  // Of the world's random source, which the piles draw from as the level starts.
  std::uint32_t seed = 1;
  // The layer of the yard's ground: what the pile builder's rays hit, and nothing else meets.
  int groundLayer = 8;

  // Seeds the random source and sets the ground's layer apart, as level data
  // (before any pile is drawn at the start).
  void Awake() override;
  // After CreateStacksFromCode on the same object has built the piles.
  void Start() override;
};

struct CrateYardDef {
  engine::Vector3 position{0.0f};
  float yaw = 0.0f;      // degrees; at 0 the row runs along world x
  float scale = 1.0f;    // of the row and its piles
  std::uint32_t seed = 1;  // of the world's random source, which the piles draw from
  engine::Vector3 pileBuilderAt{0.0f};
};

void BuildCrateYard(builder::SceneBuilder& scene, const CrateYardDef& def);

}  // namespace demo
