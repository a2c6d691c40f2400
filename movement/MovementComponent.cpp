/*
 * Runs one current movement mode on behalf of an entity. OnInit binds the mode and applies the
 * start setting; OnUpdate then steps it while it is running and can refresh the animation from its
 * speed. When a movement ends, the mode calls back into OnComplete, which raises the delegate. A
 * mode may switch the component from inside its own update, so replaced modes are parked in
 * retiredModes and released at the start of the next update.
 */
#include "movement/MovementComponent.h"

#include "ec/AnimationComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(MovementComponent, EntityComponent, "GameFramework.EC.MovementComponent");
AF_REGISTER_FIELDS(MovementComponent, EntityComponent);
// StartMove is overloaded; the lambda picks the form without arguments.
AF_REGISTER_METHOD(MovementComponent, "StartMove", +[](MovementComponent& movement) { movement.StartMove(); });
AF_REGISTER_METHOD(MovementComponent, "SwitchMovementMode", &MovementComponent::SwitchMovementMode);
AF_REGISTER_METHOD(MovementComponent, "PauseMove", &MovementComponent::PauseMove);
AF_REGISTER_METHOD(MovementComponent, "ResumeMove", &MovementComponent::ResumeMove);
AF_REGISTER_METHOD(MovementComponent, "EndMove", &MovementComponent::EndMove);

namespace {
void Animate(const engine::Ref<AnimationComponent>& animation, AnimState state) {
  if (AnimationComponent* live = animation.Get()) live->Transition(state);
}
}  // namespace

// Listeners of onMoveCompleteDelegate and the retired modes are not copied. The cloned modes still
// carry the original's bindings until InitCurrentMode rebinds them to this component.
MovementComponent::MovementComponent(const MovementComponent& other)
    : EntityComponent(other),
      startMode(other.startMode),
      time(other.time),
      realtime(other.realtime),
      movementModeTypes(other.movementModeTypes),
      updateAnimationDynamic(other.updateAnimationDynamic),
      selectedMovementMode(other.selectedMovementMode),
      animComponent(other.animComponent) {
  for (const std::shared_ptr<MovementMode>& mode : other.movementModes) {
    movementModes.push_back(mode ? std::shared_ptr<MovementMode>(mode->Clone()) : nullptr);
    // Keeps the sharing between list and current mode: if the original runs element 1, the copy
    // runs its own element 1, not a further clone.
    if (mode && mode == other.movementMode) movementMode = movementModes.back();
  }
  // A current mode that is not in the list gets a clone of its own.
  if (other.movementMode && !movementMode) movementMode = other.movementMode->Clone();
}

// Neither ends the old mode nor binds the new one. OnInit does the binding, so set the mode before
// that.
void MovementComponent::SetMovementMode(std::shared_ptr<MovementMode> mode) {
  Retire();
  movementMode = std::move(mode);
}

// Holding a second reference keeps the outgoing mode allocated while one of its own methods may
// still be on the call stack.
void MovementComponent::Retire() {
  if (movementMode) retiredModes.push_back(movementMode);
}

void MovementComponent::Awake() { animComponent = GetComponent<AnimationComponent>(); }

void MovementComponent::OnInit() {
  // Binding must come before starting, because InitMovement resets the flags to idle and would
  // cancel a start.
  if (movementMode) InitCurrentMode();
  switch (startMode) {
    case StartMode::StartAfterTime: StartMove(time, realtime); break;
    case StartMode::StartOnPlay: StartMove(); break;
    case StartMode::None: break;
  }
}

// The completion callback holds a Ref instead of a bare pointer, so a movement that ends after the
// component is gone notifies nobody.
void MovementComponent::InitCurrentMode() {
  movementMode->InitMovement(
      Owner(),
      [owner = engine::Ref<MovementComponent>(this)] {
        if (MovementComponent* component = owner.Get()) component->OnComplete();
      },
      updateMode, this);
}

engine::Routine MovementComponent::DelayedStart(float delay, bool useRealtime) {
  co_await (useRealtime ? engine::RealSeconds(delay) : engine::Seconds(delay));
  // Starts whichever mode is current when the wait ends, which may differ from the one at the time
  // of the request.
  StartMove();
}

void MovementComponent::StartMove() {
  if (MovementMode* mode = movementMode.get()) mode->StartMovement(false);
  Animate(animComponent, AnimState::Moving);
}

void MovementComponent::StartMove(float delay, bool useRealtime) { StartRoutine(DelayedStart(delay, useRealtime)); }

void MovementComponent::SwitchMovementMode(int newMode) {
  // Runs before the index check, so an out-of-range index still ends the current movement.
  // Completion listeners are notified while the old mode is still current.
  EndMove();
  if (newMode < 0 || newMode >= static_cast<int>(movementModes.size())) return;
  selectedMovementMode = newMode;
  Retire();
  movementMode = movementModes[static_cast<std::size_t>(newMode)];
  // An empty slot is a valid choice: it is recorded as selected and leaves the component without a
  // mode.
  if (!movementMode) return;
  InitCurrentMode();
  StartMove();
}

void MovementComponent::PauseMove() {
  if (MovementMode* mode = movementMode.get()) mode->PauseMovement();
  Animate(animComponent, AnimState::Idling);
}

void MovementComponent::ResumeMove() {
  if (MovementMode* mode = movementMode.get()) mode->ResumeMovement();
  Animate(animComponent, AnimState::Moving);
}

void MovementComponent::EndMove() {
  if (MovementMode* mode = movementMode.get()) mode->EndMovement();
  Animate(animComponent, AnimState::Idling);
}

void MovementComponent::TurnTowards(engine::SceneObject* other, bool verticalLook) {
  if (MovementMode* mode = movementMode.get()) mode->TurnTowards(other, verticalLook);
}

void MovementComponent::TurnBy(float angle, const engine::Vector3& axis) {
  if (MovementMode* mode = movementMode.get()) mode->TurnBy(angle, axis);
}

void MovementComponent::ModifySpeed(float mod, bool add) {
  MovementMode* mode = movementMode.get();
  if (!mode) return;
  // A factor of 0 would leave the modifier at 0, from which no later factor could raise it.
  // Otherwise factors accumulate: 1.5 times 2 gives 3, and a following 0.5 returns it to 1.5.
  if (mod == 0.0f) mod = 1.0f;
  if (add) {
    mode->movementSpeed += mod;
  } else {
    mode->SetMovementSpeedModifier(mode->MovementSpeedModifier() * mod);
  }
}

void MovementComponent::OnUpdate(float dt) {
  // No call of this component's modes is running here, so replaced ones may go.
  if (!retiredModes.empty()) retiredModes.clear();
  MovementMode* mode = movementMode.get();
  if (!mode) return;
  // If this call switches modes, Retire keeps the running one allocated until it returns.
  if (mode->IsRunning()) mode->OnUpdate(dt);
  if (!updateAnimationDynamic || !animComponent.Id()) return;
  // The mode may have been switched by its own update.
  if (MovementMode* current = movementMode.get()) Animate(animComponent, current->movementSpeed != 0.0f ? AnimState::Moving : AnimState::Idling);
}

void MovementComponent::OnDestroy() {
  // Modes stay allocated (one of their calls may be running); only their clocks stop.
  for (const std::shared_ptr<MovementMode>& mode : movementModes) {
    if (mode) mode->OnRelease();
  }
  // A current mode that is also a list element gets OnRelease twice, so overrides must tolerate a
  // repeated call.
  if (movementMode) movementMode->OnRelease();
}

void MovementComponent::OnComplete() { onMoveCompleteDelegate.Raise(); }

void MovementComponent::DeclareFields(engine::FieldDeclaration<MovementComponent>& fields) {
  fields.Add("startMode", &MovementComponent::startMode);
  fields.Add("time", &MovementComponent::time).ShowWhen("startMode", StartMode::StartAfterTime);
  fields.Add("realtime", &MovementComponent::realtime).ShowWhen("startMode", StartMode::StartAfterTime);
  fields.Add("movementModeTypes", &MovementComponent::movementModeTypes);
  fields.Add("movementModes", &MovementComponent::movementModes);
  fields.Add("movementMode", &MovementComponent::movementMode);
  fields.Add("selectedMovementMode", &MovementComponent::selectedMovementMode);
  fields.Add("updateAnimationDynamic", &MovementComponent::updateAnimationDynamic);
}

}  // namespace GameFramework::EC
