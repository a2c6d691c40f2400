#include "ui/TreasureCanvas.h"

#include "engine/scene/SceneObject.h"
#include "ui/UIManager.h"

namespace GameFramework::UI {

AF_REGISTER_TYPE(TreasureCanvas, engine::Component, "GameFramework.UI.TreasureCanvas");

void TreasureCanvas::OnTreasureSelected() {
  if (numberOfKeys <= 0) return;
  --numberOfKeys;
  if (numberOfKeys > 0) return;
  if (engine::SceneObject* button = loadNextButton.Get()) button->SetActive(true);
}

void TreasureCanvas::OnLoadNextButtonPressed() {
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->TreasureResolutionPerformed();
}

}  // namespace GameFramework::UI
