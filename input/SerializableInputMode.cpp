#include "input/SerializableInputMode.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(SerializableInputMode, void, "GameFramework.InputFramework.SerializableInputMode");

}  // namespace GameFramework::InputFramework
