#pragma once
// Plays a list of scripted steps one after the other, optionally looping:
// glides and turns run as engine tweens keyed by the object's id, so a new
// step replaces whatever glide the object had. Pausing does not stop a step;
// ending stops the running tween where it is.

#include "engine/time/TweenHandle.h"
#include "movement/InternalAnimMovement.h"
#include "movement/MovementMode.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GameFramework::EC {

class AnimatedMovementMode : public MovementMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<AnimatedMovementMode>& fields);
  static constexpr float kNavigationSearchDistance = 100.0f;

  AnimatedMovementMode() = default;
  AnimatedMovementMode(const AnimatedMovementMode& other);
  ~AnimatedMovementMode() override;
  std::unique_ptr<MovementMode> Clone() const override;

  std::vector<InternalAnimMovement> iams;  // the steps, in order
  bool loop = false;

  // Glides to a random walkable point within the step's radius; logs and stops
  // the sequence when the navigation mesh has none.
  void MoveToRandomPosition(InternalAnimMovement& iam);
  void MoveTo(InternalAnimMovement& iam);
  int CurrentIndex() const { return currIdx; }

 protected:
  void OnStart() override;
  void OnEnd() override;
  void OnRelease() override;

 private:
  void PlayNext();
  void Advance();
  std::string TweenKey() const;
  void StopTweens();

  engine::TweenHandle currentMovementTween;
  engine::TweenHandle currentRotationTween;
  bool stop = false;
  std::int32_t currIdx = 0;
};

}  // namespace GameFramework::EC
