/*
 * Gives the player one boost per piece. Trigger and collision contacts both end in
 * AcceleratePlayer, which accepts the first object tagged "Player" and starts the routine for the
 * chosen category. Each routine applies its change, ends there if no countdown is set, and
 * otherwise waits and takes the change back. Whatever is needed after the wait is held through an
 * engine::Ref and looked up again, since the player may be gone by then.
 */
#include "effectors/Accelerator.h"

#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "movement/MovementComponent.h"
#include "utility/SceneObjectExtensions.h"
#include "engine/serialization/FieldDeclaration.h"

AF_REGISTER_TYPE(Accelerator, engine::Component, "Accelerator");
AF_REGISTER_FIELDS(Accelerator, engine::Component);

using GameFramework::EC::LifeComponent;
using GameFramework::Effectors::EffectorType;
using GameFramework::Effectors::RelativeChange;
using GameFramework::EC::MovementComponent;

void Accelerator::OnCollisionEnter(const engine::Collision& collision) { AcceleratePlayer(*collision.collider); }

void Accelerator::AcceleratePlayer(engine::Collider& other) {
  engine::SceneObject& target = other.Owner();
  // Other objects are turned away before the count, so they do not use up the piece.
  if (numberOfCollisions > 0 || !target.CompareTag("Player")) return;
  // Counted before the boost is tried, so the piece is spent even when the routine finds nothing
  // to change.
  ++numberOfCollisions;
  switch (acceleratorCategory) {
    case AcceleratorType::Speed: StartRoutine(SpeedBoost(target)); break;
    case AcceleratorType::Size: StartRoutine(SizeBoost(target)); break;
    case AcceleratorType::Protection: StartRoutine(Protection(target)); break;
    default: engine::Debug::LogWarning(Owner().Name() + ": Unknown Accelerator Type. Please check!!!"); break;
  }
  if (destroysUponCollision) Owner().GetWorld().Destroy(Owner());
}

std::optional<RelativeChange> Accelerator::Change() const {
  // With neither flag set there is no amount to apply, and both callers take the empty result as a
  // reason to end at once.
  if (!isAdder && !isMultiplier) return std::nullopt;
  return RelativeChange::Of(EffectorType::PositiveEffect, isAdder, addingFactor, multiplyingFactor, *this);
}

// The undo reverses the change from whatever the value is by then, so that
// overlapping boosts unwind in any order.
engine::Routine Accelerator::SpeedBoost(engine::Ref<engine::SceneObject> target) {
  auto* movement = GameFramework::Utility::SceneObjectExtensions::GetEntityComponent<MovementComponent>(target.Get());
  // A target without a MovementComponent is folded into the empty change, so the single test below
  // covers both cases.
  const std::optional<RelativeChange> change = movement ? Change() : std::nullopt;
  if (!change) co_return;
  movement->ModifySpeed(change->apply, change->add);
  if (!enableCountdown) co_return;
  // A raw pointer could dangle across the wait, while the Ref reads as null once the component is
  // destroyed.
  const engine::Ref<MovementComponent> boosted(movement);
  co_await engine::Seconds(effectCountdown);
  // The add flag must be the one used when applying, so that undo is taken as the same kind of
  // change.
  if (MovementComponent* live = boosted.Get()) live->ModifySpeed(change->undo, change->add);
}

engine::Routine Accelerator::SizeBoost(engine::Ref<engine::SceneObject> target) {
  const std::optional<RelativeChange> change = Change();
  if (!change) co_return;
  engine::Transform& transform = target->GetTransform();
  transform.SetLocalScale(change->Applied(transform.LocalScale()));
  if (!enableCountdown) co_return;
  const engine::Ref<engine::Transform> grown(transform);
  co_await engine::Seconds(effectCountdown);
  // Works on the scale read now, not one saved before the wait, so changes made by others in the
  // meantime are kept.
  if (engine::Transform* live = grown.Get()) live->SetLocalScale(change->Undone(live->LocalScale()));
}

// Protection is an on/off flag and not an amount, so the adder and multiplier settings play no
// part here.
engine::Routine Accelerator::Protection(engine::Ref<engine::SceneObject> target) {
  auto* life = target->GetComponent<LifeComponent>();
  if (!life) {
    engine::Debug::LogWarning(ToString() + ": " + target->Name() + " has no LifeComponent to protect.");
    co_return;
  }
  life->SetCanTakeDamage(false);
  if (!enableCountdown) co_return;
  const engine::Ref<LifeComponent> shielded(life);
  co_await engine::Seconds(effectCountdown);
  if (LifeComponent* live = shielded.Get()) live->SetCanTakeDamage(true);
}

void Accelerator::DeclareFields(engine::FieldDeclaration<Accelerator>& fields) {
  fields.Add("acceleratorCategory", &Accelerator::acceleratorCategory);
  fields.Add("isAdder", &Accelerator::isAdder);
  // The ShowWhen conditions follow the code: each factor matters only while its flag is on, and
  // the countdown only with enableCountdown.
  fields.Add("addingFactor", &Accelerator::addingFactor).Range(0.1, 1000.0).ShowWhen("isAdder", true);
  fields.Add("isMultiplier", &Accelerator::isMultiplier);
  fields.Add("multiplyingFactor", &Accelerator::multiplyingFactor).Range(1.0, 2.0).ShowWhen("isMultiplier", true);
  fields.Add("enableCountdown", &Accelerator::enableCountdown);
  fields.Add("effectCountdown", &Accelerator::effectCountdown).Range(0.1, 5.0).ShowWhen("enableCountdown", true);
  fields.Add("destroysUponCollision", &Accelerator::destroysUponCollision);
}
