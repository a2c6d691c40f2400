#pragma once
// A UI button: onClick runs when a pointer goes down on it (this headless
// engine presses on down, not on release). The button itself is a pointer
// target, with or without an image.

#include "engine/scene/Component.h"
#include "engine/core/EventList.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class Button final : public Component {
 public:
  static void DeclareFields(FieldDeclaration<Button>& fields);
  EventList<> onClick;

  void OnPointerDown(const PointerEvent& event) override;
};

}  // namespace engine
