#pragma once
// An anchor that pickups are piled onto (for instance on the player's back):
// each new one goes on top of what the anchor's children already take up
// along the stacking direction. A finite anchor counts what it received and
// is complete at its capacity.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <vector>

namespace GameFramework::Effectors {

class StackPoint final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<StackPoint>& fields);
  engine::Vector3 stackDirection{0.0f};  // per-axis weight of the pile's growth, (0, 1, 0) piles upwards
  engine::Vector3 stackOffset{0.0f};     // added to the local position of every object placed here
  bool stackHasFiniteSize = true;
  std::int32_t stackSize = 10;  // capacity, when finite

  engine::Vector3 StackDirection() const { return stackDirection; }
  engine::Vector3 StackOffset() const { return stackOffset; }
  bool StackHasFiniteSize() const { return stackHasFiniteSize; }
  std::int32_t StackSize() const { return stackSize; }
  std::int32_t StackPileCount() const { return stackPileCount; }
  void SetStackPileCount(std::int32_t count) { stackPileCount = count; }
  bool StackIsComplete() const { return stackIsComplete; }
  void SetStackIsComplete(bool complete) { stackIsComplete = complete; }

  // The extent of the pile along the stacking direction: the world-space
  // bounding sizes of the direct children's renderers, weighted per axis by
  // the direction, from the transforms as they are now. A child without a
  // renderer adds nothing.
  engine::Vector3 GetStackBounds() const;


 private:
  std::int32_t stackPileCount = 0;  // counted for finite anchors only
  bool stackIsComplete = false;
};

}  // namespace GameFramework::Effectors
