#pragma once
// An animation clip as the engine knows it: a name and a length in seconds.

#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>

namespace engine {

struct AnimationClip {
  static void DeclareFields(FieldDeclaration<AnimationClip>& fields);
  std::string name;
  float length = 0.0f;
  friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

}  // namespace engine
