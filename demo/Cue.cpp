#include "demo/Cue.h"

#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "input/Tapping.h"

namespace demo {

AF_REGISTER_TYPE(Cue, engine::Component, "Demo.Cue");

void Cue::OnEnable() {
  tap_ = GameFramework::InputFramework::Tapping::OnTap().Subscribe([this](engine::SceneObject* tapped) { OnTap(tapped); });
}

void Cue::OnDisable() { tap_.Disconnect(); }

void Cue::OnTap(engine::SceneObject* tapped) {
  // Outside play (menu, pause, end screens) the level stands still.
  if (tapped == &Owner() && GameFramework::GameManager::IsGameRunning()) Fire();
}

}  // namespace demo
