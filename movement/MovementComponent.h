#pragma once
// Moves its entity through one of several interchangeable movement modes. It
// forwards start, pause, resume, end, turns and speed changes to the current
// mode, drives the mode's step in the entity's update phase, keeps the
// animation state (Idling or Moving) in step, and passes the mode's
// completion on through onMoveCompleteDelegate.

#include "ec/EntityComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "movement/MovementMode.h"
#include "movement/SerializableMovementMode.h"
#include "movement/StartMode.h"
#include "utility/InvalidCastException.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <memory>
#include <vector>

namespace GameFramework::EC {

class AnimationComponent;

class MovementComponent : public EntityComponent {
 public:
  static void DeclareFields(engine::FieldDeclaration<MovementComponent>& fields);
  using OnMoveComplete = engine::Event<>;

  MovementComponent() = default;
  // Copies every mode; the current mode stays the copy of its list element.
  MovementComponent(const MovementComponent& other);

  StartMode startMode = StartMode::None;
  float time = 1.0f;      // seconds of delay with StartAfterTime
  bool realtime = false;  // the delay counts real time, not game time
  std::vector<SerializableMovementMode> movementModeTypes;  // editor-side choice; not read at run time
  // The modes SwitchMovementMode chooses from. A slot may be empty.
  std::vector<std::shared_ptr<MovementMode>> movementModes;
  bool updateAnimationDynamic = true;
  OnMoveComplete onMoveCompleteDelegate;  // raised whenever the current mode's movement ends

  // The current mode, or none; then the component moves nothing.
  MovementMode* CurrentMovementMode() const { return movementMode.get(); }
  // Level set-up: the mode current before any switch (often an element of movementModes).
  void SetMovementMode(std::shared_ptr<MovementMode> mode);
  int SelectedMovementMode() const { return selectedMovementMode; }

  // The current mode as a T; none without a current mode. Raises
  // InvalidCastException when the current mode is not a T.
  template <class T>
  T* GetMovementMode() const;

  void StartMove();
  // Starts the current mode after `delay` seconds of real or game time.
  void StartMove(float delay, bool useRealtime);
  void SwitchMovementMode(int newMode);
  void PauseMove();
  void ResumeMove();
  void EndMove();
  void TurnTowards(engine::SceneObject* other, bool verticalLook);
  void TurnBy(float angle, const engine::Vector3& axis);
  // Adds `mod` to the speed, or multiplies the speed modifier by it; 0 counts as 1.
  void ModifySpeed(float mod, bool add);

  void Awake() override;
  void OnInit() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 protected:
  void OnComplete();

 private:
  engine::Routine DelayedStart(float delay, bool useRealtime);
  void InitCurrentMode();
  void Retire();

  std::shared_ptr<MovementMode> movementMode;
  int selectedMovementMode = 0;
  engine::Ref<AnimationComponent> animComponent;
  // Modes replaced while one of their calls may still be running; freed at the next update.
  std::vector<std::shared_ptr<MovementMode>> retiredModes;
};

template <class T>
T* MovementComponent::GetMovementMode() const {
  MovementMode* mode = movementMode.get();
  if (!mode) return nullptr;
  if (T* typed = dynamic_cast<T*>(mode)) return typed;
  const engine::TypeInfo* info = engine::TypeRegistry::Of<T>();
  throw Utility::InvalidCastException("Specified cast is not valid: the current movement mode of " + Name() +
                                      " is not a " + (info ? info->fullName : std::string("requested mode")) + ".");
}

}  // namespace GameFramework::EC
