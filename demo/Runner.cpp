#include "demo/Runner.h"

#include "ec/AnimationComponent.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "flow/GameManager.h"

#include <algorithm>

namespace demo {

AF_REGISTER_TYPE(Runner, engine::Component, "Demo.Runner");

using GameFramework::EC::AnimState;

void Runner::Start() { animation_ = GetComponent<GameFramework::EC::AnimationComponent>(); }

void Runner::FixedUpdate() {
  engine::Transform& transform = GetTransform();
  engine::Vector3 position = transform.Position();
  const bool running = GameFramework::GameManager::IsGameRunning() && position.z < trackEnd;
  if (running) {
    position.z = std::min(trackEnd, position.z + speed * engine::Time::DeltaTime());
    transform.SetPosition(position);
    if (position.z >= trackEnd) engine::Debug::Log(Owner().Name() + " stops at the end of the track.");
  }
  if (running == running_) return;
  running_ = running;
  if (auto* animation = animation_.Get()) animation->Transition(running ? AnimState::Moving : AnimState::Idling);
}

}  // namespace demo
