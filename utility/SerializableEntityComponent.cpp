#include "utility/SerializableEntityComponent.h"

namespace GameFramework::Utility {

AF_REGISTER_TYPE(SerializableEntityComponent, void, "GameFramework.Utility.SerializableEntityComponent");

}  // namespace GameFramework::Utility
