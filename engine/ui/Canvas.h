#pragma once
// The root of a UI hierarchy, covering the whole screen. Among canvases a
// higher sortingOrder is on top; with equal orders the later-created one is.
// A canvas under another canvas is part of that one's hierarchy.

#include "engine/scene/Component.h"
#include "engine/scene/InstanceList.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {

class Canvas final : public Component, public InstanceList<Canvas> {
 public:
  static void DeclareFields(FieldDeclaration<Canvas>& fields);
  int sortingOrder = 0;

  // No other canvas above it in the hierarchy.
  bool IsRootCanvas() const;
};

}  // namespace engine
