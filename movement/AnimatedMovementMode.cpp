/*
 * Plays the steps of iams one at a time as tweens. OnStart clears the stop flag and PlayNext
 * starts the step at currIdx, choosing a random goal first if the step asks for one. When the
 * tween completes it calls Advance, which moves the index on and calls PlayNext again, or ends the
 * move after the last step. Ending or releasing the mode stops the tweens, so the chain is carried
 * on by completions alone.
 */
#include "movement/AnimatedMovementMode.h"

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/World.h"
#include "movement/MovementComponent.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(AnimatedMovementMode, MovementMode, "GameFramework.EC.AnimatedMovementMode");
AF_REGISTER_FIELDS(AnimatedMovementMode, MovementMode);

// A copy plays its own tweens, not the original's.
AnimatedMovementMode::AnimatedMovementMode(const AnimatedMovementMode& other)
    : MovementMode(other), iams(other.iams), loop(other.loop), stop(other.stop), currIdx(other.currIdx) {}

// The tweens' callbacks call into this mode: they must not outlive it.
AnimatedMovementMode::~AnimatedMovementMode() { StopTweens(); }

std::unique_ptr<MovementMode> AnimatedMovementMode::Clone() const {
  return std::make_unique<AnimatedMovementMode>(*this);
}

void AnimatedMovementMode::OnStart() {
  // The index is kept, so a start after an interrupted step plays that step again from the
  // object's current placement, with its full duration.
  stop = false;
  PlayNext();
}

void AnimatedMovementMode::PlayNext() {
  if (stop || iams.empty()) return;
  // A start after the sequence ran out begins again at the first step.
  if (currIdx < 0 || currIdx >= static_cast<std::int32_t>(iams.size())) currIdx = 0;
  // Taken by reference because a random move writes its chosen goal into the step.
  InternalAnimMovement& step = iams[static_cast<std::size_t>(currIdx)];
  if (step.move && !step.moveToSpecificPosition) {
    MoveToRandomPosition(step);
  } else {
    MoveTo(step);
  }
}

void AnimatedMovementMode::MoveToRandomPosition(InternalAnimMovement& iam) {
  const engine::Transform* own = transform.Get();
  if (!own) return;
  engine::World& world = own->Owner().GetWorld();
  const engine::Vector3 candidate = own->Position() + world.Random().InsideUnitSphere() * iam.randomMoveRadius;
  const engine::NavMesh& navigation = world.Navigation();
  // A level without the area gets an empty mask, which no query answers.
  const int area = navigation.GetAreaFromName("Walkable");
  // Area 3 gives mask 8. The test also keeps a negative index out of the shift, which would be
  // undefined.
  const int mask = area >= 0 ? 1 << area : 0;
  engine::NavMeshHit hit;
  if (!navigation.SamplePosition(candidate, kNavigationSearchDistance, mask, hit)) {
    engine::Debug::Log("Could not find random move position 2! In MoveToRandomPosition()");
    // Returning without a tween means no completion follows, so the sequence stays at this step
    // until it is started again.
    return;
  }
  if (!hit.hit) {
    engine::Debug::Log("Could not find random move position 1! In MoveToRandomPosition()");
    return;
  }
  // Only x and z come from the navigation mesh: an object at height 2 with a hit at (3, 0.5, 4)
  // glides to (3, 2, 4).
  iam.movePosition = {hit.position.x, own->Position().y, hit.position.z};
  MoveTo(iam);
}

std::string AnimatedMovementMode::TweenKey() const {
  return std::to_string(sceneObject->InstanceId()) + "_AnimatedMove";
}

void AnimatedMovementMode::MoveTo(InternalAnimMovement& iam) {
  engine::Transform* own = transform.Get();
  if (!own) return;
  engine::TweenSystem& tweens = own->Owner().GetWorld().Tweens();
  if (iam.move) {
    engine::Quaternion facing;
    // The object faces its goal at once, before gliding; when no facing can be found it keeps its
    // rotation.
    if (LookAlong(engine::Vec3::Normalized(iam.movePosition - own->Position()), false, facing)) own->SetRotation(facing);
    engine::PositionTweenDef glide;
    glide.from = own->Position();
    glide.to = iam.movePosition;
    glide.duration = iam.timeToCompleteMove;
    glide.onComplete = [this] { Advance(); };
    currentMovementTween = tweens.StartPosition(TweenKey(), *own, std::move(glide));
  } else {
    engine::RotationTweenDef turn;
    turn.from = own->Rotation();
    turn.to = engine::Quat::Euler(iam.moveRotation);
    turn.duration = iam.timeToCompleteMove;
    turn.onComplete = [this] { Advance(); };
    currentRotationTween = tweens.StartRotation(TweenKey(), *own, std::move(turn));
  }
}

void AnimatedMovementMode::Advance() {
  MovementComponent* owner = movementComponent.Get();
  if (!owner) return;
  ++currIdx;
  // With two steps the index goes from 1 to 2, which equals the size: a looping sequence returns
  // to 0, any other ends the move.
  if (currIdx >= static_cast<std::int32_t>(iams.size())) {
    if (!loop) {
      owner->EndMove();
      return;
    }
    currIdx = 0;
  }
  PlayNext();
}

void AnimatedMovementMode::OnEnd() {
  // The flag makes PlayNext refuse further steps until OnStart clears it.
  if (currentMovementTween || currentRotationTween) stop = true;
  StopTweens();
}

void AnimatedMovementMode::OnRelease() { StopTweens(); }

void AnimatedMovementMode::StopTweens() {
  const engine::SceneObject* object = sceneObject.Get();
  if (!object) return;
  engine::TweenSystem& tweens = object->GetWorld().Tweens();
  tweens.Stop(currentMovementTween);
  tweens.Stop(currentRotationTween);
}

void AnimatedMovementMode::DeclareFields(engine::FieldDeclaration<AnimatedMovementMode>& fields) {
  fields.Add("iams", &AnimatedMovementMode::iams);
  fields.Add("loop", &AnimatedMovementMode::loop);
  // Progress is serialized along with the steps, so a loaded index may not fit the list; PlayNext
  // resets it then.
  fields.Add("stop", &AnimatedMovementMode::stop);
  fields.Add("currIdx", &AnimatedMovementMode::currIdx);
}

}  // namespace GameFramework::EC
