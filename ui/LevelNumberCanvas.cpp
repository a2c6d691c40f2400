#include "ui/LevelNumberCanvas.h"

#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

#include <string>

namespace GameFramework::UI {

AF_REGISTER_TYPE(LevelNumberCanvas, engine::Component, "GameFramework.UI.LevelNumberCanvas");

void LevelNumberCanvas::DisplayLevelText() {
  engine::Text* label = levelNumberText.Get();
  const LevelManager* level = GameManager::Level();
  if (label && level) label->text = "Level " + std::to_string(level->GetCurrent());
}

}  // namespace GameFramework::UI
