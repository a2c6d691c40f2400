/*
 * Registers the game-over screen's type, field and button methods by name, and passes a retry on
 * to the UI manager.
 */
#include "ui/GameOverCanvas.h"

#include "engine/serialization/FieldDeclaration.h"
#include "ui/UIManager.h"

namespace GameFramework::UI {

AF_REGISTER_TYPE(GameOverCanvas, engine::Component, "GameFramework.UI.GameOverCanvas");
AF_REGISTER_FIELDS(GameOverCanvas, engine::Component);
AF_REGISTER_METHOD(GameOverCanvas, "OnRetryButtonPressed", &GameOverCanvas::OnRetryButtonPressed);
AF_REGISTER_METHOD(GameOverCanvas, "OnReviveWithAddButtonPressed", &GameOverCanvas::OnReviveWithAddButtonPressed);

void GameOverCanvas::OnRetryButtonPressed() {
  // Without a UI manager the press reloads nothing.
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->RetryLevel();
}

void GameOverCanvas::DeclareFields(engine::FieldDeclaration<GameOverCanvas>& fields) {
  fields.Add("uIManager", &GameOverCanvas::uIManager);
}

}  // namespace GameFramework::UI
