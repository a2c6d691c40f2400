#pragma once
// An animator controller asset: its name and the clips it has. Shared between
// animators through std::shared_ptr; the engine plays nothing from it.

#include "engine/presentation/AnimationClip.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorController {
  static void DeclareFields(FieldDeclaration<AnimatorController>& fields);
  std::string name;
  std::vector<AnimationClip> clips;
};

}  // namespace engine
