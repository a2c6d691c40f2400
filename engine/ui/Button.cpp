#include "engine/ui/Button.h"

namespace engine {

AF_REGISTER_TYPE(Button, Component, "Engine.Button");

void Button::OnPointerDown(const PointerEvent&) { onClick.Invoke(); }

}  // namespace engine
