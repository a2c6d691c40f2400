/*
 * Advances a path parameter over time and places the entity at the matching spline point. OnStart
 * sets the parameter and settles speed and end; each OnUpdate then scales the step by section,
 * turns round or ends the move, samples the spline, and sets position and facing. previousPosition
 * carries the last sampled point between updates, so that facing follows the path. Without a
 * spline or transform, both do nothing.
 */
#include "movement/SplineMovementMode.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "movement/MovementComponent.h"
#include "engine/serialization/FieldDeclaration.h"

#include <optional>

namespace GameFramework::EC {

AF_REGISTER_TYPE(SplineMovementMode, MovementMode, "GameFramework.EC.SplineMovementMode");
AF_REGISTER_FIELDS(SplineMovementMode, MovementMode);

// The copy takes the progress of a run with it, such as movePosition and the direction.
std::unique_ptr<MovementMode> SplineMovementMode::Clone() const { return std::make_unique<SplineMovementMode>(*this); }

void SplineMovementMode::SetMoveInfo(bool newMoveDirection, bool newBackAndForth) {
  moveDirection = newMoveDirection;
  backAndForth = newBackAndForth;
}

void SplineMovementMode::OnInit() {
  if (!spline) engine::Debug::LogError("Movement mode is spline, but no spline object given!! In Init() in SplineMovementMode");
}

void SplineMovementMode::OnStart() {
  const ::Spline* path = spline.Get();
  const engine::Transform* own = transform.Get();
  if (!path || !own) return;
  previousPosition = own->Position();
  if (movementSpeed <= 0.005f) {
    engine::Debug::LogWarning(
        "Movement Speed given to Spline Movement Mode was less than 0.05f. Resetting to 1.0f. In StartMove(bool, float) "
        "in MovementComponent.");
    movementSpeed = 1.0f;
  }
  movePosition = startingPos;
  // The resolved value replaces the 0, so later starts reuse it: four points give 3.
  if (finalPos == 0.0f) finalPos = static_cast<float>(path->GetNumSplinePoints() - 1);
}

float SplineMovementMode::Step(float dt) const {
  const float step = movementSpeed * dt * MovementSpeedModifier();
  // The cast truncates towards zero, so -0.3 still falls in section 0. Sections beyond the list
  // run at the unmodified speed.
  const int section = static_cast<int>(movePosition);
  if (section >= 0 && section < static_cast<int>(sectionSpeedModifier.size())) {
    return step * sectionSpeedModifier[static_cast<std::size_t>(section)];
  }
  return step;
}

void SplineMovementMode::OnUpdate(float dt) {
  const ::Spline* path = spline.Get();
  engine::Transform* own = transform.Get();
  if (!path || !own) return;
  const float step = Step(dt);
  if (backAndForth) {
    // Outside the run (finalPos below 0 leaves no inside): back onto its end, and turn round.
    if (!(movePosition >= 0.0f && movePosition <= finalPos)) {
      // With finalPos 3, a parameter of 3.1 returns to 3 and the step below then leads back down;
      // the overshoot is dropped.
      movePosition = engine::Clamp(movePosition, 0.0f, finalPos);
      moveDirection = !moveDirection;
    }
    movePosition += moveDirection ? step : -step;
  } else {
    movePosition += step;
    if (movePosition >= finalPos && !path->Looped()) {
      // The rest of the update still runs after this call. On a looped path finalPos is ignored
      // here.
      if (MovementComponent* owner = movementComponent.Get()) owner->EndMove();
    }
  }
  const std::optional<engine::Vector3> point = path->GetPointOnSpline(movePosition, false);
  // At an exact control point or past an open end, the entity keeps its place and previousPosition
  // stays as it was.
  if (!point) return;
  const engine::Vector3 right = own->Right();
  const engine::Vector3 current = own->Position();
  own->SetPosition({point->x + lateralOffset * right.x, current.y + lateralOffset * right.y,
                    point->z + lateralOffset * right.z});
  engine::Quaternion facing;
  // The direction is measured between path points rather than entity positions, which keeps the
  // lateral offset out of it. The first update after a start measures from where the entity stood.
  // When LookAlong returns false, the rotation is left alone.
  if (LookAlong(engine::Vec3::Normalized(*point - previousPosition), false, facing)) own->SetRotation(facing);
  previousPosition = *point;
}

void SplineMovementMode::DeclareFields(engine::FieldDeclaration<SplineMovementMode>& fields) {
  fields.Add("spline", &SplineMovementMode::spline);
  fields.Add("movePosition", &SplineMovementMode::movePosition);
  fields.Add("previousPosition", &SplineMovementMode::previousPosition);
  fields.Add("startingPos", &SplineMovementMode::startingPos);
  fields.Add("finalPos", &SplineMovementMode::finalPos);
  fields.Add("sectionSpeedModifier", &SplineMovementMode::sectionSpeedModifier);
  fields.Add("backAndForth", &SplineMovementMode::backAndForth);
}

}  // namespace GameFramework::EC
