#pragma once
// A demonstration of building piles from code: five piles in a row when it starts.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace engine {
class SceneObject;
}

class CreateStacksFromCode final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<CreateStacksFromCode>& fields);
  std::vector<engine::Ref<engine::SceneObject>> templates;

  // Stack0 to Stack4 at x = -7, -3.5, 0, 3.5 and 7, five objects each
  // shrinking from scale 2 to 1, each turned 10 degrees past the one below.
  void Start() override;
};
