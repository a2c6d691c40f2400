#pragma once
// The level-complete screen with its kill count-up: the kill number and the
// score (100 a kill) count up four steps a second, with a tick that rises in
// pitch at every kill.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace GameFramework::UI {

class UIManager;

class LevelCompleteCanvas final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<LevelCompleteCanvas>& fields);
  engine::Ref<UIManager> uIManager;
  // The running kill number and score; either may be missing.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> scoreText;
  // Ticks once per counted kill.
  engine::Ref<engine::AudioSource> aso;

  int KillCount() const { return killCount_; }
  // Logs the new value, then stores it.
  void SetKillCount(int value);

  // Resets the texts to "0" and counts up to `killCount`; on an inactive
  // canvas nothing is counted.
  void Show(int killCount);
  // The next-level button: all canvases off and the next scene, or, when the
  // level manager refuses it, the screen stays as it is.
  void OnNextLevelButtonPressed();

 private:
  engine::Routine ShowKills();

  int killCount_ = 0;
};

}  // namespace GameFramework::UI
