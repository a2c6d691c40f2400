/*
 * Declares both bounds as serialized fields; nothing here checks their order, so a reversed pair
 * stays as an empty range.
 */
#include "utility/FloatRange.h"

#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Utility {

AF_REGISTER_FIELDS(FloatRange, void);

void FloatRange::DeclareFields(engine::FieldDeclaration<FloatRange>& fields) {
  fields.Add("lowerBound", &FloatRange::lowerBound);
  fields.Add("upperBound", &FloatRange::upperBound);
}

}  // namespace GameFramework::Utility
