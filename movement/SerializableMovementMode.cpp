/*
 * Registers the type and its fields so that a chosen movement mode can be serialized.
 */
#include "movement/SerializableMovementMode.h"

#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(SerializableMovementMode, void, "GameFramework.EC.SerializableMovementMode");
AF_REGISTER_FIELDS(SerializableMovementMode, void);

}  // namespace GameFramework::EC
