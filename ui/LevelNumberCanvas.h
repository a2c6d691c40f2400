#pragma once
// The level-number banner: shows "Level N" each time it becomes active.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class Text;
}

namespace GameFramework::UI {

class UIManager;

class LevelNumberCanvas final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<LevelNumberCanvas>& fields);
  engine::Ref<UIManager> uIManager;
  // Optional.
  engine::Ref<engine::Text> levelNumberText;

  // "Level " + the current level number (build index 0 reads as level 1).
  void DisplayLevelText();

  void OnEnable() override { DisplayLevelText(); }
};

}  // namespace GameFramework::UI
