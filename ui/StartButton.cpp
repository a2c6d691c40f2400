/*
 * Forwards a pointer press to the menu on the parent object, through the same method that the menu
 * registers for its own start press.
 */
#include "ui/StartButton.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "ui/MenuCanvas.h"

namespace GameFramework::UI {

AF_REGISTER_TYPE(StartButton, engine::Component, "GameFramework.UI.StartButton");
AF_REGISTER_NO_FIELDS(StartButton, engine::Component);

void StartButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
  engine::Transform* parent = GetTransform().Parent();
  // No parent and a parent without a MenuCanvas both give null, so one check covers both.
  MenuCanvas* menu = parent ? parent->Owner().GetComponent<MenuCanvas>() : nullptr;
  if (!menu) {
    engine::Debug::LogError("StartButton needs a MenuCanvas on its parent.");
    return;
  }
  menu->OnTapToStartPressed();
}

}  // namespace GameFramework::UI
