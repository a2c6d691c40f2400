#pragma once
// One numbered button of the effect preview panel; pressing it plays its effect.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class Text;
}

class ParticleBtn final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<ParticleBtn>& fields);
  engine::Ref<engine::Text> ParticleIndex_Txt;
  int Index = 0;  // the effect's index in the panel

  // Shows the effect's number, counted from 1.
  void SetValues(int index);
  // The button's handler: plays the effect through the current preview manager.
  void PlayPS();
};
