#include "ui/DebugCanvas.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "ui/UIManager.h"
#include "utility/Utils.h"

namespace GameFramework::UI {

using Utility::Utils;

AF_REGISTER_TYPE(DebugCanvas, engine::Component, "GameFramework.UI.DebugCanvas");

void DebugCanvas::OnEnable() {
  const UIManager* ui = uIManager.Get();
  if (ui && ui->wantPointerActive) {
    Utils::SetActive(handPointer, true);
    Utils::SetActive(handPointerNormal, true);
  } else {
    Utils::SetActive(handPointer, false);
    Utils::SetActive(handPointerPressed, false);
  }
}

void DebugCanvas::Update() {
  if (engine::Input::TouchCount() == 0) return;
  engine::SceneObject* pointer = handPointer.Get();
  if (!pointer) return;
  const engine::Vector2 position = engine::Input::GetTouch(0).position;
  pointer->GetTransform().SetPosition({position.x, position.y, 0.0f});
}

void DebugCanvas::OnPauseButtonPressed() {
  const LevelManager* level = GameManager::Level();
  const UIManager* levelUI = level ? level->UI() : nullptr;
  if (UIManager* ui = UIManager::Required(uIManager, *this); ui && levelUI) ui->ActivateCanvas(levelUI->CanvasOf(GameCanvas::Pause));
  GameManager::PauseGame();
}

}  // namespace GameFramework::UI
