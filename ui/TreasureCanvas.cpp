/*
 * Counts down the keys as treasures are selected and shows the button once the count reaches zero;
 * its press hands over to the UI manager.
 */
#include "ui/TreasureCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "ui/UIManager.h"

namespace GameFramework::UI {

AF_REGISTER_TYPE(TreasureCanvas, engine::Component, "GameFramework.UI.TreasureCanvas");
AF_REGISTER_FIELDS(TreasureCanvas, engine::Component);
AF_REGISTER_METHOD(TreasureCanvas, "OnTreasureSelected", &TreasureCanvas::OnTreasureSelected);
AF_REGISTER_METHOD(TreasureCanvas, "OnLoadNextButtonPressed", &TreasureCanvas::OnLoadNextButtonPressed);

void TreasureCanvas::OnTreasureSelected() {
  // Stops further selections from driving the count below zero.
  if (numberOfKeys <= 0) return;
  --numberOfKeys;
  // From 3 keys, the first two selections leave 2 and 1 and return here; the third leaves 0 and
  // shows the button.
  if (numberOfKeys > 0) return;
  if (engine::SceneObject* button = loadNextButton.Get()) button->SetActive(true);
}

void TreasureCanvas::OnLoadNextButtonPressed() {
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->TreasureResolutionPerformed();
}

void TreasureCanvas::DeclareFields(engine::FieldDeclaration<TreasureCanvas>& fields) {
  fields.Add("uIManager", &TreasureCanvas::uIManager);
  fields.Add("loadNextButton", &TreasureCanvas::loadNextButton);
  fields.Add("numberOfKeys", &TreasureCanvas::numberOfKeys);
}

}  // namespace GameFramework::UI
