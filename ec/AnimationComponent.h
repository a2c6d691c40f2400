#pragma once
// Turns an entity's logical state into parameters of the animator on its
// object: movement and fighting ask for transitions, and it plays the damage
// and defeat actions by itself when the entity's life reports them. Animation
// clips call PlayFootstepSound at footfalls.

#include "ec/AnimState.h"
#include "ec/DamageObjects.h"
#include "ec/EntityComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/presentation/AnimatorSlot.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
struct AudioClip;
}  // namespace engine

namespace GameFramework::EC {

class LifeComponent;

class AnimationComponent : public EntityComponent {
 public:
  static void DeclareFields(engine::FieldDeclaration<AnimationComponent>& fields);
  // Editor data: the states the animator has parameters for. No list means
  // every state; an empty list means none.
  std::optional<std::vector<AnimState>> possibleStates;
  std::vector<std::shared_ptr<engine::AudioClip>> footstepSounds;

  // Lasting states clear the other two lasting bools; actions fire their trigger
  // and leave the bools alone. Each step is dropped for a state not valid here.
  void Transition(AnimState newState);
  // Fires / sets the animator parameter of that exact name, valid state or not.
  void TransitionTrigger(std::string_view newState);
  void TransitionVariable(std::string_view newState, bool value);
  // The animator's playback speed, absolute.
  void ModifySpeed(float modification);
  void ResetSpeed();
  // One random footstep clip as a one-shot on the object's audio source.
  void PlayFootstepSound();

  void Awake() override;
  void OnInit() override;
  void OnUpdate(float) override {}
  void OnDestroy() override;

 private:
  void OnEntityTakeDamage(float damage, bool didDie, DamageObjects damageParameters);
  void OnEntityDie(engine::SceneObject& died, engine::SceneObject* deathCauser);
  void ResolveParameters(engine::Animator& animator);
  engine::Animator* ValidAnimator(AnimState state) const;
  // Only for a state ValidAnimator accepts.
  const engine::AnimatorSlot& ParameterOf(AnimState state) const;
  void Set(AnimState state);
  void Unset(AnimState state);
  void Do(AnimState state);

  engine::Ref<engine::Animator> animatorReference;
  std::array<bool, kAnimStateCount> stateValidityMap{};
  // Per valid state, its parameter in the animator, found once in Awake.
  std::array<engine::AnimatorSlot, kAnimStateCount> stateParameters{};
  engine::Ref<LifeComponent> lifeComponent;
  engine::ScopedConnection takeDamageConnection;
  engine::ScopedConnection dieConnection;
};

}  // namespace GameFramework::EC
