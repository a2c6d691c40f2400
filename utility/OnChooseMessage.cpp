/*
 * Registers the message's single text field for serialization under the same name as its member.
 */
#include "utility/OnChooseMessage.h"

#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework::Utility {

AF_REGISTER_FIELDS(OnChooseMessage, void);

void OnChooseMessage::DeclareFields(engine::FieldDeclaration<OnChooseMessage>& fields) {
  fields.Add("newData", &OnChooseMessage::newData);
}

}  // namespace GameFramework::Utility
