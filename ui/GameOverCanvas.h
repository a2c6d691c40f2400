#pragma once
// The game-over screen: retry reloads the level.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::UI {

class UIManager;

class GameOverCanvas final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<GameOverCanvas>& fields);
  engine::Ref<UIManager> uIManager;

  // All canvases off, then the active scene again.
  void OnRetryButtonPressed();
  // The revive button has no action.
  void OnReviveWithAddButtonPressed() {}
};

}  // namespace GameFramework::UI
