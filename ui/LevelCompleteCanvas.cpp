#include "ui/LevelCompleteCanvas.h"

#include "engine/presentation/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

#include <string>

namespace GameFramework::UI {

AF_REGISTER_TYPE(LevelCompleteCanvas, engine::Component, "GameFramework.UI.LevelCompleteCanvas");
AF_REGISTER_FIELDS(LevelCompleteCanvas, engine::Component);
AF_REGISTER_METHOD(LevelCompleteCanvas, "OnNextLevelButtonPressed", &LevelCompleteCanvas::OnNextLevelButtonPressed);

namespace {
// A missing label is skipped, so that the count goes on with the other.
void SetLabel(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* live = label.Get()) live->text = std::to_string(value);
}
}  // namespace

void LevelCompleteCanvas::SetKillCount(int value) {
  engine::Debug::Log(std::to_string(value));
  killCount_ = value;
}

void LevelCompleteCanvas::Show(int killCount) {
  killCount_ = killCount;
  if (text) {
    SetLabel(text, 0);
    SetLabel(scoreText, 0);
  }
  // A routine runs only on an active canvas: shown while the treasure screen
  // is up instead, the texts read 0 and nothing is counted.
  if (IsActiveAndEnabled()) StartRoutine(ShowKills());
}

engine::Routine LevelCompleteCanvas::ShowKills() {
  for (int kill = 1; kill <= killCount_; ++kill) {
    SetLabel(text, kill);
    SetLabel(scoreText, kill * 100);
    if (engine::AudioSource* tick = aso.Get()) {
      tick->Play();
      tick->pitch *= 1.5f;
    }
    co_await engine::Seconds(0.25f);
  }
}

void LevelCompleteCanvas::OnNextLevelButtonPressed() {
  if (UIManager* ui = UIManager::Required(uIManager, *this)) ui->NextLevel();
}

void LevelCompleteCanvas::DeclareFields(engine::FieldDeclaration<LevelCompleteCanvas>& fields) {
  fields.Add("uIManager", &LevelCompleteCanvas::uIManager);
  fields.Add("killCount", &LevelCompleteCanvas::killCount_);
  fields.Add("text", &LevelCompleteCanvas::text);
  fields.Add("scoreText", &LevelCompleteCanvas::scoreText);
  fields.Add("aso", &LevelCompleteCanvas::aso);
}

}  // namespace GameFramework::UI
