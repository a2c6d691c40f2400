#pragma once
// One canvas of a level as the level data lists it for the UI manager.

#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"
#include "ui/GameCanvas.h"

namespace engine {
class SceneObject;
}

namespace GameFramework::UI {

struct CanvasDictionaryData {
  static void DeclareFields(engine::FieldDeclaration<CanvasDictionaryData>& fields);
  GameCanvas canvasName = GameCanvas::Menu;
  engine::Ref<engine::SceneObject> canvas;
  // The canvas may appear in recording mode.
  bool shouldUseForRecording = false;
};

}  // namespace GameFramework::UI
