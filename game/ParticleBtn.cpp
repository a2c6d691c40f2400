/*
 * Keeps an effect index, shows it on a label and hands that same index to the current UIManager on
 * a press.
 */
#include "game/ParticleBtn.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/ui/Text.h"
#include "game/UIManager.h"

#include <string>

AF_REGISTER_TYPE(ParticleBtn, engine::Component, "ParticleBtn");
AF_REGISTER_FIELDS(ParticleBtn, engine::Component);
AF_REGISTER_METHOD(ParticleBtn, "PlayPS", &ParticleBtn::PlayPS);

void ParticleBtn::SetValues(int index) {
  Index = index;
  // The shift by one is for display: index 0 reads 1, yet PlayPS still sends 0. The index is kept
  // even without a label.
  if (engine::Text* label = ParticleIndex_Txt.Get()) label->text = std::to_string(index + 1);
}

void ParticleBtn::PlayPS() {
  if (UIManager* manager = UIManager::Instance()) {
    manager->PlayPS(Index);
  } else {
    engine::Debug::LogWarning("ParticleBtn " + Name() + ": there is no preview manager.");
  }
}

void ParticleBtn::DeclareFields(engine::FieldDeclaration<ParticleBtn>& fields) {
  fields.Add("ParticleIndex_Txt", &ParticleBtn::ParticleIndex_Txt);
  fields.Add("Index", &ParticleBtn::Index);
}
