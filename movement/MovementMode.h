#pragma once
// Base of the interchangeable movement strategies of a MovementComponent. It
// owns the life-cycle flags of one movement (in progress, may move), the
// speed and its multiplier, and checks that start, pause, resume and end come
// in a legal order (a wrong order logs a warning). Concrete modes fill in the
// hooks. A bare MovementMode keeps only the flags.

#include "ec/UpdateMode.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <functional>
#include <memory>

namespace GameFramework::EC {

class MovementComponent;

class MovementMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<MovementMode>& fields);
  MovementMode() = default;
  MovementMode(const MovementMode&) = default;
  MovementMode& operator=(const MovementMode&) = delete;
  virtual ~MovementMode() = default;
  // A copy of the same concrete class, for copies of the owning component.
  virtual std::unique_ptr<MovementMode> Clone() const;

  // Base speed, editor-set; what a unit means is the concrete mode's business.
  float movementSpeed = 1.0f;

  // The movement may advance (it is not paused).
  bool CanMove() const { return canMove; }
  // A movement was started and has not ended.
  bool IsMovementInProgress() const { return isMovementInProgress; }
  float MovementSpeedModifier() const { return movementSpeedModifier; }
  void SetMovementSpeedModifier(float modifier) { movementSpeedModifier = modifier; }

  // Binds the mode to its object and owner and resets the flags to idle; may
  // run again at any time (without an end or a completion notice).
  void InitMovement(engine::SceneObject& sceneObject, std::function<void()> onMoveComplete, UpdateMode updateMode,
                    MovementComponent* movementComponent);
  void StartMovement(bool paused);
  void PauseMovement();
  void ResumeMovement();
  // For owners other than the component, which applies the same guard itself.
  void UpdateMovement(float dt);
  void EndMovement();

  // Both act only while the movement runs (in progress and not paused).
  virtual void TurnTowards(engine::SceneObject* other, bool verticalLook);
  // The axis is in the object's own frame.
  virtual void TurnBy(float angle, const engine::Vector3& axis);

 protected:
  friend class MovementComponent;

  virtual void OnInit() {}
  virtual void OnStart() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnUpdate(float /*dt*/) {}
  virtual void OnEnd() {}
  // The owning component is being destroyed: stop whatever runs on the engine's clock.
  virtual void OnRelease() {}

  bool IsRunning() const { return isMovementInProgress && canMove; }
  // The look rotation along `direction` flattened unless `verticalLook`; false
  // when the vector looked along would be zero.
  static bool LookAlong(const engine::Vector3& direction, bool verticalLook, engine::Quaternion& rotation);
  // The rotation that faces `other` while the movement runs; false when there is none to take.
  bool RotationTowards(const engine::SceneObject* other, bool verticalLook, engine::Quaternion& rotation) const;

  UpdateMode updateMode = UpdateMode::Normal;
  engine::Ref<engine::SceneObject> sceneObject;
  engine::Ref<engine::Transform> transform;
  engine::Ref<MovementComponent> movementComponent;  // modes that finish by themselves call its EndMove
  std::function<void()> onMoveComplete;

 private:
  bool canMove = false;
  bool isMovementInProgress = false;
  float movementSpeedModifier = 1.0f;
};

}  // namespace GameFramework::EC
