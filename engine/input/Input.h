#pragma once
// Static access to the current world's input for gameplay code: touches, the
// primary pointer (mouse button 0, driven by the first finger on a touch
// screen) and keys, as they are for the whole current frame.

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  static int TouchCount();
  // Out of range: error logged, a touch with finger id -1 returned.
  static Touch GetTouch(int index);
  // Only button 0 exists; other buttons read as never pressed.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, origin bottom-left, y up; z is 0.
  static Vector3 MousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
