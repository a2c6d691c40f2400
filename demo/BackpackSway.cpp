/*
 * Leans an object against its own sideways motion. Each late update derives a speed from the
 * position change since the last one, turns it into a clamped angle, and eases the current lean
 * towards that.
 */
#include "demo/BackpackSway.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/time/Time.h"

#include <cmath>

namespace demo {

AF_REGISTER_TYPE(BackpackSway, engine::Component, "Demo.BackpackSway");
AF_REGISTER_FIELDS(BackpackSway, engine::Component);

// Without this the first update would measure a jump from the field's initial value.
void BackpackSway::Start() { lastPosition_ = GetTransform().Position(); }

void BackpackSway::LateUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0.0f) return;
  engine::Transform& own = GetTransform();
  // The carrier's axis is used because this object's own right tilts with the lean.
  const engine::Transform* carrier = own.Parent();
  const engine::Vector3 position = own.Position();
  const engine::Vector3 right = carrier ? carrier->Right() : engine::Vec3::Right;
  const float sideways = glm::dot(position - lastPosition_, right) / dt;
  lastPosition_ = position;
  const float wanted = engine::Clamp(sideways * degreesPerMetrePerSecond, -maxLean, maxLean);
  // The exponential makes easing independent of frame rate: two half steps close the same gap as
  // one whole step.
  lean_ += (wanted - lean_) * (1.0f - std::exp(-settleRate * dt));
  // A positive roll about forward tips the top to the left: moving right, the pile trails left.
  own.SetLocalRotation(engine::Quat::AngleAxis(lean_, engine::Vec3::Forward));
}

void BackpackSway::DeclareFields(engine::FieldDeclaration<BackpackSway>& fields) {
  fields.Add("degreesPerMetrePerSecond", &BackpackSway::degreesPerMetrePerSecond);
  fields.Add("maxLean", &BackpackSway::maxLean);
  fields.Add("settleRate", &BackpackSway::settleRate);
}

}  // namespace demo
