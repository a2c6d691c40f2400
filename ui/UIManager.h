#pragma once
// The level's screens: registers each canvas under its kind, switches them for
// the phases of a level (menu, play, end screens, pause), makes sure the scene
// can take UI input, and in recording mode shows only the canvases marked for
// video capture. Its object is tagged "UIManager", carries the UI animator and
// has the canvases as its direct children.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"
#include "ui/CanvasDictionaryData.h"
#include "ui/GameCanvas.h"

#include <map>
#include <vector>

namespace engine {
class SceneObject;
}

namespace GameFramework::UI {

class HUDCanvas;

class UIManager final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<UIManager>& fields);
  std::vector<CanvasDictionaryData> allUICanvases;
  // Copied into the scene when it has no UI event dispatcher.
  engine::Ref<engine::SceneObject> eventSystemTemplate;
  // Recording mode: ActivateCanvas shows only canvases marked for recording.
  bool isRecordingFootage = false;
  // Show the debug touch pointer.
  bool wantPointerActive = false;
  // Never show the debug canvas.
  bool turnOffDebugging = false;
  // Show the HUD during play and let the HUD wire the health bar.
  bool needsHUD = true;
  // Show the treasure screen before the level-complete screen at the next win;
  // set by the bonus-section chooser, consumed by LevelCompleted.
  bool needTreasureCanvasAtEndOfLevel = false;

  // Built when the manager first runs; a later entry of a kind replaces an earlier one.
  const std::map<GameCanvas, engine::Ref<engine::SceneObject>>& AllUICanvasesDictionary() const {
    return allUICanvasesDictionary_;
  }
  const std::vector<engine::Ref<engine::SceneObject>>& VideoRecordingUICanvases() const {
    return videoRecordingUICanvases_;
  }
  // The live canvas registered under `kind`; null when there is none.
  engine::SceneObject* CanvasOf(GameCanvas kind) const;
  bool NeedsHUD() const { return needsHUD; }
  // The HUD screen of the canvas registered as HUD; null without a live one.
  HUDCanvas* HUD() const;

  // Shows `canvas`, unless recording mode leaves it out; null does nothing.
  void ActivateCanvas(engine::SceneObject* canvas);
  // The canvas registered under `kind`; a kind with no canvas does nothing.
  void ActivateCanvas(GameCanvas kind) { ActivateCanvas(CanvasOf(kind)); }
  void DeactivateCanvas(engine::SceneObject* canvas);
  // Hides every direct child.
  void SetAllCanvasOff();
  // Menu and level number, with the game paused behind them.
  void LevelPrestart();
  void LevelCompleted();
  void LevelFailed();
  // From the treasure screen on to the level-complete screen.
  void TreasureResolutionPerformed();
  void CreateCanvasDictionary();

  // Leaving the level: all canvases off, then the active scene again.
  void RetryLevel();
  // All canvases off, then the next scene; the canvases stay when the level
  // manager refuses the load (the last level without loop), so the end
  // screen does not vanish.
  void NextLevel();

  // The UI manager `user` was given in the level data; logs when it has none.
  static UIManager* Required(const engine::Ref<UIManager>& ref, const engine::Component& user);

  void Awake() override;
  void Start() override;

 private:
  void Hide(GameCanvas kind);

  std::map<GameCanvas, engine::Ref<engine::SceneObject>> allUICanvasesDictionary_;
  std::vector<engine::Ref<engine::SceneObject>> videoRecordingUICanvases_;
};

}  // namespace GameFramework::UI
