/*
 * Registers the merging property and declares its settings as fields, so they can be set although
 * the contact handler does not use them. The handler throws at once, before touching the contact
 * or starting a routine, so no state needs undoing.
 */
#include "effectors/Merger.h"

#include "effectors/NonFunctionalEffector.h"
#include "utility/NotImplementedException.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(Merger, BaseEffectorProperty, "GameFramework.Effectors.Merger");
AF_REGISTER_FIELDS(Merger, BaseEffectorProperty);

void Merger::OnModifyProperty(engine::Collider& /*other*/) {
  throw Utility::NotImplementedException(kNonFunctionalEffector);
}

void Merger::DeclareFields(engine::FieldDeclaration<Merger>& fields) {
  fields.Add("effectorType", &Merger::effectorType);
  fields.Add("objectsAllowedToBeMerged", &Merger::objectsAllowedToBeMerged);
  fields.Add("finalDissociateObject", &Merger::finalDissociateObject);
  fields.Add("finalMergedObject", &Merger::finalMergedObject);
}

}  // namespace GameFramework::Effectors
