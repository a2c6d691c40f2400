#include "effectors/SerializableEffectorProperty.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(SerializableEffectorProperty, void, "GameFramework.Effectors.SerializableEffectorProperty");

}  // namespace GameFramework::Effectors
