#pragma once
// Puts its entity into and out of a one-on-one fight: while fighting, the
// entity stands still facing its opponent and shows its fighting animation.
// Needs the entity's LifeComponent, MovementComponent and AnimationComponent;
// without any of them it does nothing. Start, stop and the reactions are
// overridable so that games derive their own fighters; the attack itself is
// theirs (OnAttackCompleted is an empty hook).

#include "ec/AnimState.h"
#include "ec/EntityComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class SceneObject;
}

namespace GameFramework::EC {

class AnimationComponent;
class Entity;
class LifeComponent;
class MovementComponent;

class FightingComponent : public EntityComponent {
 public:
  using OnStartFighting = engine::Event<>;
  using OnStopFighting = engine::Event<>;

  OnStartFighting onStartFightingDelegate;
  OnStopFighting onStopFightingDelegate;

  bool IsFighting() const { return isFighting; }
  // The opponent while fighting; none otherwise.
  Entity* FightingEntity() const;

  // Refused for a dead entity, a missing sibling or a missing opponent. While
  // fighting, switches to the new opponent.
  virtual void StartFighting(Entity* other);
  // Refused for a dead entity or a missing sibling; runs whether or not a fight was on.
  virtual void StopFighting(std::optional<AnimState> animStateAfterStopFighting, bool shouldMoveAfterStopping = true);

  void OnInit() override;
  void OnUpdate(float) override {}

 protected:
  // Ends the fight when `dead` is the opponent. Nothing calls it by itself.
  virtual void OnSomeEntityDied(Entity* dead);
  virtual void OnAttackCompleted() {}

 private:
  bool ShouldRun() const;
  void EndFight(std::optional<AnimState> animStateAfterStopFighting, bool shouldMoveAfterStopping);
  void OnOwnDeath(engine::SceneObject& died, engine::SceneObject* deathCauser);

  bool isFighting = false;
  engine::Ref<Entity> fightingEntity;
  engine::Ref<LifeComponent> lifeComponent;
  engine::Ref<MovementComponent> movementComponent;
  engine::Ref<AnimationComponent> animationComponent;
  engine::ScopedConnection ownDeath;
};

}  // namespace GameFramework::EC
