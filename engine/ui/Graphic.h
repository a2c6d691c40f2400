#pragma once
// Base of the visible UI elements: a colour, and whether a pointer going down
// on the element's rectangle hits it (raycastTarget).

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class Graphic : public Component {
 public:
  static void DeclareFields(FieldDeclaration<Graphic>& fields);
  Color color = Color::White();
  bool raycastTarget = true;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

}  // namespace engine
