/*
 * Declares the colour and the raycast flag as serialized fields, with Component as the base type.
 */
#include "engine/ui/Graphic.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(Graphic, Component, "Engine.Graphic");
AF_REGISTER_FIELDS(Graphic, Component);

void Graphic::DeclareFields(FieldDeclaration<Graphic>& fields) {
  fields.Add("color", &Graphic::color);
  fields.Add("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
