#pragma once
// The treasure-chest screen: each chest spends a key; once the keys are
// spent the button that leads on to the level-complete screen comes up.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class SceneObject;
}

namespace GameFramework::UI {

class UIManager;

class TreasureCanvas final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<TreasureCanvas>& fields);
  engine::Ref<UIManager> uIManager;
  // Hidden until the last key is spent.
  engine::Ref<engine::SceneObject> loadNextButton;
  int numberOfKeys = 3;

  void OnTreasureSelected();
  void OnLoadNextButtonPressed();
};

}  // namespace GameFramework::UI
