/*
 * Animates the first child of this object: a timer swings back and forth and sets the ring's size,
 * while the ring turns at a constant rate. The target supplies the offset and switches the ring on
 * and off through Show.
 */
#include "game/Reticle.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "game/TargetReticle.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "utility/Utils.h"

AF_REGISTER_TYPE(Reticle, engine::Component, "Reticle");
AF_REGISTER_FIELDS(Reticle, engine::Component);

namespace {
constexpr float kSmallestRing = 100.0f;
constexpr float kLargestRing = 200.0f;
constexpr float kTurnDegreesPerSecond = -90.0f;
}  // namespace

TargetReticle* Reticle::Tr() const { return tr.Get(); }
void Reticle::SetTr(TargetReticle* target) { tr = target; }

engine::Transform* Reticle::Ring() const {
  const engine::Transform& transform = GetTransform();
  // Without a child this is null, and Show and the drawing part of Update then do nothing.
  return transform.ChildCount() > 0 ? transform.GetChild(0) : nullptr;
}

void Reticle::Show(bool visibility) {
  if (engine::Transform* ring = Ring()) ring->Owner().SetActive(visibility);
}

void Reticle::Update() {
  const float dt = engine::Time::DeltaTime();
  AdvancePulse(dt);
  engine::Transform* ring = Ring();
  if (!ring) return;
  // The timer at 0 gives a side of 100, and at scaleTime 200.
  const float size =
      GameFramework::Utility::Utils::MapToRange(scaleTimer, 0.0f, scaleTime, kSmallestRing, kLargestRing);
  if (auto* rect = ring->Owner().GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = offset;
    rect->sizeDelta = {size, size};
  }
  // Multiplied on the right, the turn is about the ring's own forward axis.
  ring->SetRotation(ring->Rotation() * engine::Quat::AngleAxis(dt * kTurnDegreesPerSecond, engine::Vec3::Forward));
}

// Overshoot is kept, and testing the direction too stops a second flip while the timer is still
// outside. It starts at 0 and shrinking, so a first step of 0.02 gives -0.02 and switches to
// growing; the next gives 0 and goes on growing.
void Reticle::AdvancePulse(float dt) {
  scaleTimer += scaleDirection ? dt : -dt;
  if (scaleTimer >= scaleTime && scaleDirection) {
    scaleDirection = false;
  } else if (scaleTimer <= 0.0f && !scaleDirection) {
    scaleDirection = true;
  }
}

void Reticle::DeclareFields(engine::FieldDeclaration<Reticle>& fields) {
  fields.Add("scaleTime", &Reticle::scaleTime);
}
