/*
 * Answers each query from the input state of the world that is current at the call, and keeps
 * nothing between calls. A world must therefore be current when a touch, key or position is asked
 * for.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <string>

namespace engine {

namespace {
const InputState& State() { return World::Current().Input().State(); }
}  // namespace

int Input::TouchCount() { return State().TouchCount(); }

// The touch is returned by copy, so the caller's values do not change with later frames.
Touch Input::GetTouch(int index) {
  if (const Touch* touch = State().GetTouch(index)) return *touch;
  Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " is out of range; there are " +
                  std::to_string(State().TouchCount()) + " touches.");
  return Touch{};
}

// Other buttons give false before the state is looked up.
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().PointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && State().PointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().PointerUp(); }

Vector3 Input::MousePosition() {
  const Vector2 position = State().PointerPosition();
  return {position.x, position.y, 0.0f};
}

bool Input::GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool Input::GetKey(KeyCode key) { return State().KeyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return State().KeyUp(key); }

}  // namespace engine
