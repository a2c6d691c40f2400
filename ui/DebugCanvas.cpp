/*
 * Switches the hand pointer on or off when the canvas is enabled, moves it with the first touch
 * each frame, and handles the pause button.
 */
#include "ui/DebugCanvas.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "ui/UIManager.h"
#include "utility/Utils.h"

namespace GameFramework::UI {

using Utility::Utils;

AF_REGISTER_TYPE(DebugCanvas, engine::Component, "GameFramework.UI.DebugCanvas");
AF_REGISTER_FIELDS(DebugCanvas, engine::Component);
AF_REGISTER_METHOD(DebugCanvas, "OnPauseButtonPressed", &DebugCanvas::OnPauseButtonPressed);

void DebugCanvas::OnEnable() {
  const UIManager* ui = uIManager.Get();
  // The flag is read only here, so a later change shows at the next enable. A missing manager
  // counts as no pointer wanted.
  if (ui && ui->wantPointerActive) {
    Utils::SetActive(handPointer, true);
    Utils::SetActive(handPointerNormal, true);
  } else {
    Utils::SetActive(handPointer, false);
    Utils::SetActive(handPointerPressed, false);
  }
}

void DebugCanvas::Update() {
  // Without a touch the pointer stays where the last one left it.
  if (engine::Input::TouchCount() == 0) return;
  engine::SceneObject* pointer = handPointer.Get();
  if (!pointer) return;
  const engine::Vector2 position = engine::Input::GetTouch(0).position;
  pointer->GetTransform().SetPosition({position.x, position.y, 0.0f});
}

void DebugCanvas::OnPauseButtonPressed() {
  const LevelManager* level = GameManager::Level();
  const UIManager* levelUI = level ? level->UI() : nullptr;
  // The level's own manager supplies the pause canvas, while the linked one activates it. If
  // either is missing the canvas switch is skipped, but the game is still paused.
  if (UIManager* ui = UIManager::Required(uIManager, *this); ui && levelUI) ui->ActivateCanvas(levelUI->CanvasOf(GameCanvas::Pause));
  GameManager::PauseGame();
}

void DebugCanvas::DeclareFields(engine::FieldDeclaration<DebugCanvas>& fields) {
  fields.Add("uIManager", &DebugCanvas::uIManager);
  fields.Add("handPointer", &DebugCanvas::handPointer);
  fields.Add("handPointerNormal", &DebugCanvas::handPointerNormal);
  fields.Add("handPointerPressed", &DebugCanvas::handPointerPressed);
}

}  // namespace GameFramework::UI
