/*
 * Registers the controller type and declares its name and clip list as fields, so a controller's
 * data is described in one place.
 */
#include "engine/presentation/AnimatorController.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(AnimatorController, void, "Engine.AnimatorController");
AF_REGISTER_FIELDS(AnimatorController, void);

void AnimatorController::DeclareFields(FieldDeclaration<AnimatorController>& fields) {
  fields.Add("name", &AnimatorController::name);
  fields.Add("clips", &AnimatorController::clips);
}

}  // namespace engine
