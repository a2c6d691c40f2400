#pragma once
// An entity component class chosen in the editor (for entity defaults).

#include "ec/EntityComponent.h"
#include "utility/SerializableType.h"

namespace GameFramework::Utility {

class SerializableEntityComponent : public SerializableType<EC::EntityComponent> {};

}  // namespace GameFramework::Utility
