/*
 * Registers the detector-class choice for serialization, naming no registered base although the
 * class derives from a template.
 */
#include "input/SerializableInputMode.h"

#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(SerializableInputMode, void, "GameFramework.InputFramework.SerializableInputMode");
AF_REGISTER_FIELDS(SerializableInputMode, void);

}  // namespace GameFramework::InputFramework
