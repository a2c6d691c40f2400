/*
 * Declares the label's text and font size as serialized fields, with a range for the size.
 */
#include "engine/ui/Text.h"
#include "engine/serialization/FieldDeclaration.h"

namespace engine {

AF_REGISTER_TYPE(Text, Graphic, "Engine.Text");
AF_REGISTER_FIELDS(Text, Graphic);

void Text::DeclareFields(FieldDeclaration<Text>& fields) {
  fields.Add("text", &Text::text);
  fields.Add("fontSize", &Text::fontSize).Range(0, 1000);
}

}  // namespace engine
