#pragma once
// Keeps the camera behind and above the player (the object tagged "Player"),
// turning with the player's heading, and eases towards that place every frame
// so that swerves and turns read as motion rather than jumps. It runs after
// every update, so it frames where the player ended the frame.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class Transform;
}

namespace demo {

class FollowCamera final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<FollowCamera>& fields);
  engine::Vector3 offset{0.0f, 6.0f, -10.0f};  // from the player, in the player's heading
  float pitch = 20.0f;                         // degrees looking down
  float catchUpRate = 6.0f;                    // per second; larger follows more tightly

  void Start() override;
  void LateUpdate() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Late; }

 private:
  engine::Ref<engine::Transform> target_;
};

}  // namespace demo
