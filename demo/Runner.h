#pragma once
// Runs the player along the track (world +z) while play runs, through its
// movement component, and stops it at the track's end, where the
// reward-multiplier board lies on levels that have one. Pausing the game
// pauses the run; the end of the game ends it.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::EC {
class MovementComponent;
}

namespace demo {

class Runner final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Runner>& fields);
  float trackEnd = 30.0f;  // world z at which the run stops

  void Start() override;
  // After the movement's own update, so that the stop lands on the track's end.
  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  enum class Run { Waiting, Running, Paused, Over };

  void Stop();

  engine::Ref<GameFramework::EC::MovementComponent> movement_;
  Run run_ = Run::Waiting;
};

}  // namespace demo
