#include "ui/PauseCanvas.h"

#include "flow/GameManager.h"
#include "ui/UIManager.h"

namespace GameFramework::UI {

AF_REGISTER_TYPE(PauseCanvas, engine::Component, "GameFramework.UI.PauseCanvas");

void PauseCanvas::OnRetryButtonPressed() {
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->RetryLevel();
}

void PauseCanvas::OnUnpauseButtonPressed() {
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->DeactivateCanvas(&Owner());
  GameManager::ResumeGame();
}

}  // namespace GameFramework::UI
