#pragma once
// A gesture detector class chosen in the editor, saved by its dotted full name.

#include "input/InputMode.h"
#include "utility/SerializableType.h"

namespace GameFramework::InputFramework {

class SerializableInputMode : public Utility::SerializableType<InputMode> {};

}  // namespace GameFramework::InputFramework
