#pragma once
// Pauses and resumes the movement of a group of entities at once (a convoy
// that stops at a point of interest and drives on).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace GameFramework::EC {
class Entity;
}

class Caravan final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Caravan>& fields);
  std::vector<engine::Ref<GameFramework::EC::Entity>> movingEntities;

  // Entities gone or without a movement component are skipped.
  void PauseCaravanMovement();
  void ResumeCaravanMovement();

 private:
  template <class F>
  void ForEachMovement(F&& apply);
};
