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

AF_REGISTER_TYPE(Accelerator, engine::Component, "Accelerator");

using GameFramework::EC::LifeComponent;
using GameFramework::EC::MovementComponent;
using GameFramework::Utility::ConditionalDisplayAttribute;

const std::vector<GameFramework::Utility::ConditionalField>& Accelerator::FieldConditions() {
  static const std::vector<GameFramework::Utility::ConditionalField> conditions{
      {"addingFactor", ConditionalDisplayAttribute("isAdder", true)},
      {"multiplyingFactor", ConditionalDisplayAttribute("isMultiplier", true)},
      {"effectCountdown", ConditionalDisplayAttribute("enableCountdown", true)},
  };
  return conditions;
}

void Accelerator::OnCollisionEnter(const engine::Collision& collision) { AcceleratePlayer(*collision.collider); }

void Accelerator::AcceleratePlayer(engine::Collider& other) {
  engine::SceneObject& target = other.Owner();
  if (numberOfCollisions > 0 || !target.CompareTag("Player")) return;
  ++numberOfCollisions;
  switch (acceleratorCategory) {
    case AcceleratorType::Speed: StartRoutine(SpeedBoost(target)); break;
    case AcceleratorType::Size: StartRoutine(SizeBoost(target)); break;
    case AcceleratorType::Protection: StartRoutine(Protection(target)); break;
    default: engine::Debug::LogWarning(Owner().Name() + ": Unknown Accelerator Type. Please check!!!"); break;
  }
  if (destroysUponCollision) Owner().GetWorld().Destroy(Owner());
}

// A factor of 0 would leave nothing to divide by when the boost ends.
float Accelerator::Factor() const { return multiplyingFactor == 0.0f ? 1.0f : multiplyingFactor; }

// Each boost keeps what it applied, so that its undo reverses exactly that.
engine::Routine Accelerator::SpeedBoost(engine::Ref<engine::SceneObject> target) {
  auto* movement = GameFramework::Utility::SceneObjectExtensions::GetEntityComponent<MovementComponent>(target.Get());
  if (!movement || !(isAdder || isMultiplier)) co_return;
  const bool add = isAdder;
  const float amount = add ? addingFactor : Factor();
  movement->ModifySpeed(amount, add);
  if (!enableCountdown) co_return;
  const engine::Ref<MovementComponent> boosted(movement);
  co_await engine::Seconds(effectCountdown);
  if (MovementComponent* live = boosted.Get()) live->ModifySpeed(add ? -amount : 1.0f / amount, add);
}

engine::Routine Accelerator::SizeBoost(engine::Ref<engine::SceneObject> target) {
  if (!(isAdder || isMultiplier)) co_return;
  const bool add = isAdder;
  const float amount = add ? addingFactor : Factor();
  engine::Transform& transform = target->GetTransform();
  const engine::Vector3 scale = transform.LocalScale();
  transform.SetLocalScale(add ? scale + engine::Vector3(amount) : scale * amount);
  if (!enableCountdown) co_return;
  const engine::Ref<engine::Transform> grown(transform);
  co_await engine::Seconds(effectCountdown);
  if (engine::Transform* live = grown.Get()) {
    const engine::Vector3 now = live->LocalScale();
    live->SetLocalScale(add ? now - engine::Vector3(amount) : now / amount);
  }
}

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
