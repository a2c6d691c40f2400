#include "demo/Cue.h"

#include "engine/Input.h"
#include "flow/GameManager.h"

namespace demo {

AF_REGISTER_TYPE(Cue, engine::Component, "Demo.Cue");

void Cue::Update() {
  // Outside play (menu, pause, end screens) the level's script stands still.
  if (key != engine::KeyCode::None && engine::Input::GetKeyDown(key) && GameFramework::GameManager::IsGameRunning()) {
    Fire();
  }
}

}  // namespace demo
