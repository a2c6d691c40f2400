#pragma once
// An effector property class chosen in the editor for a zone.

#include "effectors/BaseEffectorProperty.h"
#include "utility/SerializableType.h"

namespace GameFramework::Effectors {

class SerializableEffectorProperty : public Utility::SerializableType<BaseEffectorProperty> {};

}  // namespace GameFramework::Effectors
