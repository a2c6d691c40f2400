#pragma once
// The start menu: the tap-to-start transition into play and the settings,
// haptics and sound toggles. A child of the UI manager, whose animator is the
// UI animator.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace GameFramework::UI {

class UIManager;

class MenuCanvas final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<MenuCanvas>& fields);
  engine::Ref<UIManager> uIManager;
  engine::Ref<engine::SceneObject> hapticsOnIcon;
  engine::Ref<engine::SceneObject> hapticsOffIcon;
  engine::Ref<engine::SceneObject> soundOnIcon;
  engine::Ref<engine::SceneObject> soundOffIcon;
  // The animator of the parent; taken on creation.
  engine::Ref<engine::Animator> uIAnimator;
  // Toggle states; nothing else reads them.
  bool hapticsOn = true;
  bool soundOn = true;

  void OnTapToStartPressed();
  void OnSettingsButtonPressed();
  void OnHapticsButtonPressed();
  void OnSoundButtonPressed();

  void Awake() override;

 private:
  // Starts the game, then hides the menu once the UI animator's start
  // animation has run: one second per clip playing on its first layer.
  engine::Routine MenuCanvasTransition();
};

}  // namespace GameFramework::UI
