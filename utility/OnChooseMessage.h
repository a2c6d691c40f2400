#pragma once
// Carries the newly chosen text of an editor choice; the game never reads it.

#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>

namespace GameFramework::Utility {

struct OnChooseMessage {
  static void DeclareFields(engine::FieldDeclaration<OnChooseMessage>& fields);
  std::string newData;
};

}  // namespace GameFramework::Utility
