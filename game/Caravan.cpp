/*
 * Pauses and resumes a list of entities together by passing the call to each one's
 * MovementComponent. No paused state is kept here.
 */
#include "game/Caravan.h"

#include "ec/Entity.h"
#include "engine/serialization/FieldDeclaration.h"
#include "movement/MovementComponent.h"

#include <cstddef>

AF_REGISTER_TYPE(Caravan, engine::Component, "Caravan");
AF_REGISTER_FIELDS(Caravan, engine::Component);
AF_REGISTER_METHOD(Caravan, "PauseCaravanMovement", &Caravan::PauseCaravanMovement);
AF_REGISTER_METHOD(Caravan, "ResumeCaravanMovement", &Caravan::ResumeCaravanMovement);

// Entries added by a handler are not visited, and the second bound stops the loop early if the
// list shrinks: with 3 entries at the start and one removed, it ends at index 2.
template <class F>
void Caravan::ForEachMovement(F&& apply) {
  using GameFramework::EC::MovementComponent;
  // By index over the count at the start: a handler may change the list.
  for (std::size_t i = 0, count = movingEntities.size(); i < count && i < movingEntities.size(); ++i) {
    // Looked up afresh on each pass, as the list may have changed. An empty reference or an entity
    // without a MovementComponent is skipped.
    GameFramework::EC::Entity* entity = movingEntities[i].Get();
    if (auto* movement = entity ? entity->GetEntityComponent<MovementComponent>() : nullptr) apply(*movement);
  }
}

void Caravan::PauseCaravanMovement() {
  ForEachMovement([](GameFramework::EC::MovementComponent& movement) { movement.PauseMove(); });
}

void Caravan::ResumeCaravanMovement() {
  ForEachMovement([](GameFramework::EC::MovementComponent& movement) { movement.ResumeMove(); });
}

void Caravan::DeclareFields(engine::FieldDeclaration<Caravan>& fields) {
  fields.Add("movingEntities", &Caravan::movingEntities);
}
