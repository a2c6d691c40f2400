#pragma once
// The debug overlay: a pause button and a hand pointer that follows the
// first finger while the screen is touched.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class SceneObject;
}

namespace GameFramework::UI {

class UIManager;

class DebugCanvas final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<DebugCanvas>& fields);
  engine::Ref<UIManager> uIManager;
  // The pointer image's root, and its two looks.
  engine::Ref<engine::SceneObject> handPointer;
  engine::Ref<engine::SceneObject> handPointerNormal;
  engine::Ref<engine::SceneObject> handPointerPressed;

  // Shows the level's pause canvas and pauses the game.
  void OnPauseButtonPressed();

  void OnEnable() override;
  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }
};

}  // namespace GameFramework::UI
