#include "input/InputMode.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(InputMode, engine::Component, "GameFramework.InputFramework.InputMode");

InputMode::~InputMode() = default;

}  // namespace GameFramework::InputFramework
