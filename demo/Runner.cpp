/*
 * Drives a movement component from the global game state through a small state machine. Start
 * looks the component up, and Update then moves from Waiting to Running, between Running and
 * Paused, and finally to Over, which it does not leave.
 */
#include "demo/Runner.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "flow/GameManager.h"
#include "movement/MovementComponent.h"

namespace demo {

AF_REGISTER_TYPE(Runner, engine::Component, "Demo.Runner");
AF_REGISTER_FIELDS(Runner, engine::Component);

using GameFramework::GameManager;

void Runner::Start() {
  movement_ = GetComponent<GameFramework::EC::MovementComponent>();
  if (!movement_) engine::Debug::LogWarning(Owner().Name() + " has no movement component to run with.");
}

void Runner::Update() {
  GameFramework::EC::MovementComponent* movement = movement_.Get();
  if (!movement || run_ == Run::Over) return;
  if (run_ == Run::Waiting) {
    // The last level's end stands until this level's play starts.
    if (!GameManager::IsGameRunning()) return;
    movement->StartMove();
    run_ = Run::Running;
  }
  // Order matters: the game's end wins over the track's end, and both win over a pause.
  if (GameManager::gameEnded) {
    movement->EndMove();
    run_ = Run::Over;
  } else if (GetTransform().Position().z >= trackEnd) {
    Stop();
  } else if (GameManager::isPaused && run_ == Run::Running) {
    movement->PauseMove();
    run_ = Run::Paused;
  } else if (!GameManager::isPaused && run_ == Run::Paused) {
    movement->ResumeMove();
    run_ = Run::Running;
  }
}

void Runner::Stop() {
  engine::Transform& transform = GetTransform();
  engine::Vector3 position = transform.Position();
  // Pulls an overshoot back: at z 30.4 with trackEnd 30 the object ends at 30, with x and y kept.
  position.z = trackEnd;
  transform.SetPosition(position);
  // Needs no null check, since Update has already made one.
  movement_->EndMove();
  run_ = Run::Over;
  engine::Debug::Log(Owner().Name() + " stops at the end of the track.");
}

void Runner::DeclareFields(engine::FieldDeclaration<Runner>& fields) {
  fields.Add("trackEnd", &Runner::trackEnd);
}

}  // namespace demo
