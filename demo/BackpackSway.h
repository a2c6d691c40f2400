#pragma once
// Makes the pile on the player's backpack sway: it leans away from the
// player's sideways motion and settles back upright, like a loose stack
// carried at a run. It tilts its own object, the pile's anchor, about the
// player's forward axis.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace demo {

class BackpackSway final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<BackpackSway>& fields);
  float degreesPerMetrePerSecond = 6.0f;  // lean per unit of sideways speed
  float maxLean = 25.0f;                  // degrees
  float settleRate = 5.0f;                // per second; larger settles faster

  void Start() override;
  void LateUpdate() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Late; }

 private:
  engine::Vector3 lastPosition_{0.0f};
  float lean_ = 0.0f;
};

}  // namespace demo
