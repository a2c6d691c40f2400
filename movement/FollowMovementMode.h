#pragma once
// Walks the entity straight towards a target transform at the mode's speed
// (world units per second) and keeps it facing the target. In the physics
// form (Fixed updates and a rigid body) it stops within 8 units of the target.

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "movement/MovementMode.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::EC {

class FollowMovementMode : public MovementMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<FollowMovementMode>& fields);
  static constexpr float kPhysicsStoppingDistance = 8.0f;

  std::unique_ptr<MovementMode> Clone() const override;

  engine::Ref<engine::Transform> target;

  void SetTarget(engine::Transform* newTarget) { target = newTarget; }

 protected:
  void OnUpdate(float dt) override;
};

}  // namespace GameFramework::EC
