#pragma once
// A sound asset as the engine knows it: a name and a length in seconds.
// Shared between sources through std::shared_ptr; nothing is ever heard.

#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>

namespace engine {

struct AudioClip {
  static void DeclareFields(FieldDeclaration<AudioClip>& fields);
  std::string name;
  float length = 0.0f;  // seconds at pitch 1
};

}  // namespace engine
