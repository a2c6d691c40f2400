/*
 * Passes the pause screen's presses on: a retry goes wholly to the UI manager, while unpausing
 * hides this component's own object and then resumes the game.
 */
#include "ui/PauseCanvas.h"

#include "engine/serialization/FieldDeclaration.h"
#include "flow/GameManager.h"
#include "ui/UIManager.h"

namespace GameFramework::UI {

AF_REGISTER_TYPE(PauseCanvas, engine::Component, "GameFramework.UI.PauseCanvas");
AF_REGISTER_FIELDS(PauseCanvas, engine::Component);
AF_REGISTER_METHOD(PauseCanvas, "OnRetryButtonPressed", &PauseCanvas::OnRetryButtonPressed);
AF_REGISTER_METHOD(PauseCanvas, "OnUnpauseButtonPressed", &PauseCanvas::OnUnpauseButtonPressed);

void PauseCanvas::OnRetryButtonPressed() {
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->RetryLevel();
}

void PauseCanvas::OnUnpauseButtonPressed() {
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->DeactivateCanvas(&Owner());
  // Outside the null check, so the game resumes even when no UI manager is set and the canvas
  // could not be hidden.
  GameManager::ResumeGame();
}

void PauseCanvas::DeclareFields(engine::FieldDeclaration<PauseCanvas>& fields) {
  fields.Add("uIManager", &PauseCanvas::uIManager);
}

}  // namespace GameFramework::UI
