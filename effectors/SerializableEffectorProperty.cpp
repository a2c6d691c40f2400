/*
 * Registers the editor's choice of property class and its fields, with void in the place of a base
 * type.
 */
#include "effectors/SerializableEffectorProperty.h"

#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(SerializableEffectorProperty, void, "GameFramework.Effectors.SerializableEffectorProperty");
AF_REGISTER_FIELDS(SerializableEffectorProperty, void);

}  // namespace GameFramework::Effectors
