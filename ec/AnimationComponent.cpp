/*
 * Turns logical states into writes on an animator's parameters. Awake takes the object's animator,
 * marks which states are allowed and resolves a parameter slot for each allowed state but Idling.
 * Transition then works through Set, Unset and Do, which ask ValidAnimator first, so a disallowed
 * state or a lost animator makes that step do nothing. OnInit subscribes to the entity's
 * LifeComponent, so hits and death fire their triggers without a caller. TransitionTrigger and
 * TransitionVariable go around the validity table and hand a raw parameter name to the animator.
 */
#include "ec/AnimationComponent.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(AnimationComponent, EntityComponent, "GameFramework.EC.AnimationComponent");
AF_REGISTER_FIELDS(AnimationComponent, EntityComponent);
// Makes the trigger callable by name. The unary plus turns the captureless lambda into a plain
// function pointer.
AF_REGISTER_METHOD(
    AnimationComponent, "TransitionTrigger",
    +[](AnimationComponent& animation, const std::string& name) { animation.TransitionTrigger(name); });

void AnimationComponent::Awake() {
  EntityComponent::Awake();
  animatorReference = GetComponent<engine::Animator>();
  // Cleared before the animator check, so that after the early return below every state counts as
  // invalid and Set, Unset and Do have no effect.
  stateValidityMap.fill(false);
  if (!animatorReference) {
    engine::Debug::LogError("Null animator given to AnimationComponent! In OnInit()");
    return;
  }
  // Without a list all entries become true. With one they start false and the loop switches on the
  // listed states, so {Moving, DoAttack} leaves just entries 1 and 4 true.
  stateValidityMap.fill(!possibleStates.has_value());
  if (possibleStates) {
    for (AnimState state : *possibleStates) {
      const auto index = static_cast<std::int32_t>(state);
      // A listed value outside 0 to 7 is ignored instead of indexing past the array; a duplicate
      // sets the same entry again.
      if (index >= 0 && index < kAnimStateCount) stateValidityMap[static_cast<std::size_t>(index)] = true;
    }
  }
  ResolveParameters(*animatorReference);
}

// Idling has no parameter of its own: it is the lasting bools cleared.
void AnimationComponent::ResolveParameters(engine::Animator& animator) {
  for (int index = 1; index < kAnimStateCount; ++index) {
    if (!stateValidityMap[static_cast<std::size_t>(index)]) continue;
    const auto state = static_cast<AnimState>(index);
    // Relies on the enum's order: Fighting (3) and below resolve as bools, DoAttack (4) and above
    // as triggers. A lasting state added after DoAttack would be resolved as a trigger.
    const auto kind = state >= AnimState::DoAttack ? engine::AnimatorParameterKind::Trigger
                                                   : engine::AnimatorParameterKind::Bool;
    stateParameters[static_cast<std::size_t>(index)] = animator.Resolve(AnimStateName(state), kind);
  }
}

void AnimationComponent::OnInit() {
  // An entity without a LifeComponent is accepted: nothing is subscribed, and transitions asked
  // for directly still work.
  LifeComponent* life = GetEntity() ? GetEntity()->GetEntityComponent<LifeComponent>() : nullptr;
  lifeComponent = life;
  if (!life) return;
  takeDamageConnection = life->onTakeDamageDelegate.Subscribe(*this, &AnimationComponent::OnEntityTakeDamage);
  dieConnection = life->onDieDelegate.Subscribe(*this, &AnimationComponent::OnEntityDie);
}

// The subscriptions end before the base class tears down, so a later life event does not call into
// this component.
void AnimationComponent::OnDestroy() {
  takeDamageConnection.Disconnect();
  dieConnection.Disconnect();
  EntityComponent::OnDestroy();
}

// A hit that kills fires no TakeDamage trigger, which leaves the defeat action to OnEntityDie. A
// zero or negative amount plays nothing.
void AnimationComponent::OnEntityTakeDamage(float damage, bool didDie, DamageObjects) {
  if (damage > 0.0f && !didDie) Do(AnimState::TakeDamage);
}

void AnimationComponent::OnEntityDie(engine::SceneObject&, engine::SceneObject*) { Do(AnimState::DoDefeat); }

// No current state is remembered, so each lasting case writes all three bools, whatever they were
// before. That is what keeps the lasting states exclusive. A value outside the enum matches no
// case and changes nothing.
void AnimationComponent::Transition(AnimState newState) {
  switch (newState) {
    case AnimState::Idling:
      Unset(AnimState::Moving);
      Unset(AnimState::Fighting);
      Unset(AnimState::Sitting);
      break;
    case AnimState::Moving:
      Set(AnimState::Moving);
      Unset(AnimState::Fighting);
      Unset(AnimState::Sitting);
      break;
    case AnimState::Sitting:
      Unset(AnimState::Moving);
      Unset(AnimState::Fighting);
      Set(AnimState::Sitting);
      break;
    case AnimState::Fighting:
      Set(AnimState::Fighting);
      Unset(AnimState::Moving);
      Unset(AnimState::Sitting);
      break;
    case AnimState::DoAttack:
    case AnimState::TakeDamage:
    case AnimState::DoVictory:
    case AnimState::DoDefeat:
      Do(newState);
      break;
  }
}

void AnimationComponent::TransitionTrigger(std::string_view newState) {
  if (engine::Animator* animator = animatorReference.Get()) animator->SetTrigger(newState);
}

void AnimationComponent::TransitionVariable(std::string_view newState, bool value) {
  if (engine::Animator* animator = animatorReference.Get()) animator->SetBool(newState, value);
}

void AnimationComponent::ModifySpeed(float modification) {
  if (engine::Animator* animator = animatorReference.Get()) animator->SetSpeed(modification);
}

// Since the speed is absolute, 1 replaces whatever earlier calls set; there is no earlier value to
// restore.
void AnimationComponent::ResetSpeed() { ModifySpeed(1.0f); }

void AnimationComponent::PlayFootstepSound() {
  // Has to come before the pick, which needs at least one clip. It also keeps objects with no
  // footsteps configured from logging the warning below.
  if (footstepSounds.empty()) return;
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) {
    engine::Debug::LogWarning("PlayFootstepSound: " + Owner().Name() + " has no AudioSource to play it on.");
    return;
  }
  // The result is used directly as an index, so this counts on Range leaving out its upper end:
  // with 3 clips the picks are 0, 1 and 2.
  const int pick = engine::Random::Range(0, static_cast<int>(footstepSounds.size()));
  source->PlayOneShot(footstepSounds[static_cast<std::size_t>(pick)]);
}

// The shared gate of Set, Unset and Do. A non-null result means the state is in range and allowed,
// so ParameterOf may index with it; null also covers an animator that is gone.
engine::Animator* AnimationComponent::ValidAnimator(AnimState state) const {
  const auto index = static_cast<std::int32_t>(state);
  if (index < 0 || index >= kAnimStateCount || !stateValidityMap[static_cast<std::size_t>(index)]) return nullptr;
  return animatorReference.Get();
}

const engine::AnimatorSlot& AnimationComponent::ParameterOf(AnimState state) const {
  return stateParameters[static_cast<std::size_t>(state)];
}

void AnimationComponent::Set(AnimState state) {
  if (engine::Animator* animator = ValidAnimator(state)) animator->SetBool(ParameterOf(state), true);
}

void AnimationComponent::Unset(AnimState state) {
  if (engine::Animator* animator = ValidAnimator(state)) animator->SetBool(ParameterOf(state), false);
}

void AnimationComponent::Do(AnimState state) {
  if (engine::Animator* animator = ValidAnimator(state)) animator->SetTrigger(ParameterOf(state));
}

void AnimationComponent::DeclareFields(engine::FieldDeclaration<AnimationComponent>& fields) {
  fields.Add("possibleStates", &AnimationComponent::possibleStates);
  fields.Add("footstepSounds", &AnimationComponent::footstepSounds);
}

}  // namespace GameFramework::EC
