#include "ui/GameOverCanvas.h"

#include "ui/UIManager.h"

namespace GameFramework::UI {

AF_REGISTER_TYPE(GameOverCanvas, engine::Component, "GameFramework.UI.GameOverCanvas");

void GameOverCanvas::OnRetryButtonPressed() {
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->RetryLevel();
}

}  // namespace GameFramework::UI
