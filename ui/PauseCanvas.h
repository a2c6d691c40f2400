#pragma once
// The pause screen: resume, or retry the level.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::UI {

class UIManager;

class PauseCanvas final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<PauseCanvas>& fields);
  engine::Ref<UIManager> uIManager;

  // All canvases off, then the active scene again; game time stays frozen
  // until the reloaded level is started.
  void OnRetryButtonPressed();
  // Hides this canvas and resumes game time.
  void OnUnpauseButtonPressed();
};

}  // namespace GameFramework::UI
