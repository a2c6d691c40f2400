/*
 * Answers a press on the button's object by running the onClick listeners, and declares onClick as
 * a serialized field.
 */
#include "engine/ui/Button.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(Button, Component, "Engine.Button");
AF_REGISTER_FIELDS(Button, Component);

void Button::OnPointerDown(const PointerEvent&) { onClick.Invoke(); }

void Button::DeclareFields(FieldDeclaration<Button>& fields) {
  fields.Add("onClick", &Button::onClick);
}

}  // namespace engine
