/*
 * Registers the chooser as a type of its own; its field declaration is inherited from the
 * SerializableType template.
 */
#include "utility/SerializableEntityComponent.h"

#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Utility {

AF_REGISTER_TYPE(SerializableEntityComponent, void, "GameFramework.Utility.SerializableEntityComponent");
AF_REGISTER_FIELDS(SerializableEntityComponent, void);

}  // namespace GameFramework::Utility
