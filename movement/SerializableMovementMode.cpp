#include "movement/SerializableMovementMode.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(SerializableMovementMode, void, "GameFramework.EC.SerializableMovementMode");

}  // namespace GameFramework::EC
