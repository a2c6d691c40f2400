#pragma once
// Plays the preview scene like a person would, through the engine's scripted
// input only: pointer presses at the centre of the panel's buttons. It
// presses effect 1, and once the panel is back effect 3, opens the info
// panel and goes back, presses effect 5, and is done when the panel is back.

#include "demo/harness/MoveScript.h"

#include <functional>
#include <string>

namespace engine {
class ScriptedInput;
class SceneObject;
}  // namespace engine

namespace demo {

class PreviewObserver;

class PreviewPlayer {
 public:
  using LineSink = std::function<void(const std::string&)>;

  // `observer` tells it when the panel is up; `say` hears every move.
  PreviewPlayer(engine::ScriptedInput& input, const PreviewObserver& observer, LineSink say);
  PreviewPlayer(const PreviewPlayer&) = delete;
  PreviewPlayer& operator=(const PreviewPlayer&) = delete;

  void AfterFrame() { script_.AfterFrame(); }
  bool Done() const { return script_.Done(); }

 private:
  void PressEffect(int number);
  // The button of object `name` on either panel, told as `what`.
  void PressButton(const char* name, const char* what);
  void Press(const engine::SceneObject* button, const std::string& what);
  bool PanelShown() const;
  bool InfoShown() const;

  engine::ScriptedInput& input_;
  LineSink say_;
  MoveScript script_;
};

}  // namespace demo
