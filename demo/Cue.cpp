#include "demo/Cue.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "input/Tapping.h"

namespace demo {

AF_REGISTER_TYPE(Cue, engine::Component, "Demo.Cue");

using GameFramework::GameManager;

void Cue::OnEnable() {
  tap_ = GameFramework::InputFramework::Tapping::OnTap().Subscribe([this](engine::SceneObject* tapped) { OnTap(tapped); });
}

void Cue::OnDisable() { tap_.Disconnect(); }

void Cue::Update() {
  // Outside play (menu, pause, end screens) the level's script stands still.
  if (key != engine::KeyCode::None && engine::Input::GetKeyDown(key) && GameManager::IsGameRunning()) Fire();
}

void Cue::OnTap(engine::SceneObject* tapped) {
  if (tapped == &Owner() && GameManager::IsGameRunning()) Fire();
}

}  // namespace demo
