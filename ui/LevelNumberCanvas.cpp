/*
 * Writes the current level number into the banner's label, reading it from the level manager on
 * each call.
 */
#include "ui/LevelNumberCanvas.h"

#include "engine/serialization/FieldDeclaration.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "ui/UIManager.h"

#include <string>

namespace GameFramework::UI {

AF_REGISTER_TYPE(LevelNumberCanvas, engine::Component, "GameFramework.UI.LevelNumberCanvas");
AF_REGISTER_FIELDS(LevelNumberCanvas, engine::Component);

void LevelNumberCanvas::DisplayLevelText() {
  engine::Text* label = levelNumberText.Get();
  const LevelManager* level = GameManager::Level();
  // GetCurrent already counts from 1, so nothing is added here. If the label or the level manager
  // is missing, the text stays as it was.
  if (label && level) label->text = "Level " + std::to_string(level->GetCurrent());
}

void LevelNumberCanvas::DeclareFields(engine::FieldDeclaration<LevelNumberCanvas>& fields) {
  fields.Add("uIManager", &LevelNumberCanvas::uIManager);
  fields.Add("levelNumberText", &LevelNumberCanvas::levelNumberText);
}

}  // namespace GameFramework::UI
