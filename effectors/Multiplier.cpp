/*
 * Registers the multiplying property without fields. Its contact handler throws the shared failure
 * text at once and leaves the contact unchanged.
 */
#include "effectors/Multiplier.h"

#include "effectors/NonFunctionalEffector.h"
#include "utility/NotImplementedException.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(Multiplier, BaseEffectorProperty, "GameFramework.Effectors.Multiplier");
AF_REGISTER_NO_FIELDS(Multiplier, BaseEffectorProperty);

void Multiplier::OnModifyProperty(engine::Collider& /*other*/) {
  throw Utility::NotImplementedException(kNonFunctionalEffector);
}

}  // namespace GameFramework::Effectors
