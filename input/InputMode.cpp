/*
 * Registers the detectors' common base and gives its pure virtual destructor the body that derived
 * destructors call.
 */
#include "input/InputMode.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(InputMode, engine::Component, "GameFramework.InputFramework.InputMode");
AF_REGISTER_NO_FIELDS(InputMode, engine::Component);

InputMode::~InputMode() = default;

}  // namespace GameFramework::InputFramework
