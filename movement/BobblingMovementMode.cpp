/*
 * Bobs an object vertically and yaws it on each update. OnInit records the starting height, which
 * BobAndRotate uses as the middle of the band, so it must run before the first update. The
 * direction flag carries the phase of the bob from one update to the next.
 */
#include "movement/BobblingMovementMode.h"

#include "engine/core/TypeRegistry.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(BobblingMovementMode, MovementMode, "GameFramework.EC.BobblingMovementMode");
AF_REGISTER_FIELDS(BobblingMovementMode, MovementMode);

std::unique_ptr<MovementMode> BobblingMovementMode::Clone() const {
  return std::make_unique<BobblingMovementMode>(*this);
}

void BobblingMovementMode::OnInit() {
  const engine::Transform* own = transform.Get();
  if (!own) return;
  initY = own->Position().y;
  initEulerRot = own->EulerAngles();
}

void BobblingMovementMode::OnUpdate(float dt) { BobAndRotate(dt); }

void BobblingMovementMode::BobAndRotate(float dt) {
  engine::Transform* own = transform.Get();
  if (!own) return;
  const float low = initY - bobAmount;
  const float high = initY + bobAmount;
  engine::Vector3 position = own->Position();
  // With a band of 0.8 to 1.2, rising 0.06 from 1.19 reaches 1.25; the next update only clamps to
  // 1.2 and flips direction, and the one after descends.
  if (position.y >= low && position.y <= high) {
    position.y += bobDirection ? bobSpeed * dt : -bobSpeed * dt;
  } else {
    // Past an edge by at most one step: back onto it, and turn round.
    position.y = engine::Clamp(position.y, low, high);
    bobDirection = !bobDirection;
  }
  own->SetPosition(position);
  const engine::Quaternion current = own->Rotation();
  // The goal is always rotationAmount ahead of the current yaw, so the spin never settles. By
  // default a 0.02 second update covers 0.01 of 30 degrees, about 0.3.
  const engine::Quaternion target = engine::Quat::Euler(own->EulerAngles() + engine::Vector3(0.0f, rotationAmount, 0.0f));
  own->SetRotation(engine::Quat::Lerp(current, target, engine::Clamp01(rotationSpeed * dt)));
}

void BobblingMovementMode::DeclareFields(engine::FieldDeclaration<BobblingMovementMode>& fields) {
  fields.Add("bobAmount", &BobblingMovementMode::bobAmount);
  fields.Add("bobSpeed", &BobblingMovementMode::bobSpeed);
  fields.Add("rotationAmount", &BobblingMovementMode::rotationAmount);
  fields.Add("rotationSpeed", &BobblingMovementMode::rotationSpeed);
  fields.Add("bobDirection", &BobblingMovementMode::bobDirection);
  fields.Add("initY", &BobblingMovementMode::initY);
  fields.Add("initEulerRot", &BobblingMovementMode::initEulerRot);
}

}  // namespace GameFramework::EC
