/*
 * Runs a fight as a small state, isFighting plus the opponent, and drives the sibling movement and
 * animation components to match. OnInit finds the siblings and subscribes to the entity's own
 * death. StartFighting and StopFighting check that the fighter is fit to act, while EndFight does
 * the actual ending and is shared with the death handler.
 */
#include "ec/FightingComponent.h"

#include "ec/AnimationComponent.h"
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "movement/MovementComponent.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(FightingComponent, EntityComponent, "GameFramework.EC.FightingComponent");
AF_REGISTER_NO_FIELDS(FightingComponent, EntityComponent);
AF_REGISTER_METHOD(
    FightingComponent, "StartFighting",
    +[](FightingComponent& fighter, Entity& other) { fighter.StartFighting(&other); });

Entity* FightingComponent::FightingEntity() const { return fightingEntity.Get(); }

void FightingComponent::OnInit() {
  isFighting = false;
  Entity* owner = GetEntity();
  if (!owner) return;
  // Any sibling not found stays none, which makes ShouldRun false and turns later start and stop
  // calls into no-ops.
  lifeComponent = owner->GetEntityComponent<LifeComponent>();
  movementComponent = owner->GetEntityComponent<MovementComponent>();
  animationComponent = owner->GetEntityComponent<AnimationComponent>();
  if (LifeComponent* life = lifeComponent.Get()) {
    ownDeath = life->onDieDelegate.Subscribe(*this, &FightingComponent::OnOwnDeath);
  }
}

bool FightingComponent::ShouldRun() const { return lifeComponent && movementComponent && animationComponent; }

void FightingComponent::StartFighting(Entity* other) {
  // ShouldRun comes first because the arrows on the sibling references below and in this test need
  // them to be present.
  if (!ShouldRun() || !lifeComponent->IsAlive() || !other || !other->IsLive()) return;
  isFighting = true;
  // A mode turns only while it runs, so the turn comes before the pause.
  movementComponent->TurnTowards(&other->Owner(), false);
  movementComponent->PauseMove();
  // Stored before the event, so a handler already sees the new opponent. A call during a fight
  // replaces the opponent and raises the event again.
  fightingEntity = other;
  animationComponent->Transition(AnimState::Fighting);
  onStartFightingDelegate.Raise();
}

void FightingComponent::StopFighting(std::optional<AnimState> animStateAfterStopFighting, bool shouldMoveAfterStopping) {
  if (!ShouldRun() || !lifeComponent->IsAlive()) return;
  EndFight(animStateAfterStopFighting, shouldMoveAfterStopping);
}

void FightingComponent::EndFight(std::optional<AnimState> animStateAfterStopFighting, bool shouldMoveAfterStopping) {
  isFighting = false;
  if (shouldMoveAfterStopping) {
    // The siblings are tested one by one here, since OnOwnDeath arrives without going through
    // ShouldRun.
    if (MovementComponent* movement = movementComponent.Get()) movement->ResumeMove();
  }
  fightingEntity.Reset();
  if (animStateAfterStopFighting) {
    if (AnimationComponent* animation = animationComponent.Get()) animation->Transition(*animStateAfterStopFighting);
  }
  // Raised last: handlers find isFighting false and no opponent, and may start a new fight.
  onStopFightingDelegate.Raise();
}

// Death ends the fight even though the entity is no longer alive; the dead do
// not walk on, and the defeat animation is the animation component's own.
void FightingComponent::OnOwnDeath(engine::SceneObject& /*died*/, engine::SceneObject* /*deathCauser*/) {
  // Goes straight to EndFight, because StopFighting refuses once the life component reports the
  // entity dead.
  if (isFighting) EndFight(std::nullopt, false);
}

void FightingComponent::OnSomeEntityDied(Entity* dead) {
  // The null test matters: without it, a missing `dead` would equal an empty opponent and stop a
  // fight that isn't there.
  if (dead && dead->IsLive() && dead == fightingEntity.Get()) StopFighting(AnimState::Idling, true);
}

}  // namespace GameFramework::EC
