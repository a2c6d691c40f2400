#pragma once
// A movement mode class chosen in the editor, saved by its dotted full name.

#include "movement/MovementMode.h"
#include "utility/SerializableType.h"

namespace GameFramework::EC {

class SerializableMovementMode : public Utility::SerializableType<MovementMode> {};

}  // namespace GameFramework::EC
