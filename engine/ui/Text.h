#pragma once
// A UI text label.

#include "engine/ui/Graphic.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>

namespace engine {

class Text final : public Graphic {
 public:
  static void DeclareFields(FieldDeclaration<Text>& fields);
  std::string text;
  int fontSize = 14;
};

}  // namespace engine
