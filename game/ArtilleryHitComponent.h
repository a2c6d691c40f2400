#pragma once
// Sits on targets that the player's artillery can hit and counts every hit by
// the artillery shell's particles in one kill count of the run, shown on the
// level-complete screen; each counted hit also invokes the level's event list.

#include "engine/core/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldValue.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>

class ArtilleryHitComponent final : public engine::Component {
  // The game state of a run, kept by its world.
  struct RunState {
    int destroyedEnemies = 0;
  };

 public:
  static void DeclareFields(engine::FieldDeclaration<ArtilleryHitComponent>& fields);
  // The particle system whose hits count.
  static constexpr const char* kArtilleryShellName = "FX_ArtilleryShell_01";

  // Artillery hits counted over all targets since the run started; never
  // reset between levels.
  static constexpr engine::WorldValue<&RunState::destroyedEnemies> DestroyedEnemies{};

  // Invoked on every counted hit.
  engine::EventList<> onArtillaryCollision;
  // Play the effect named startingParticleName of the target's VFXComponent when it first runs.
  bool startingParticle = true;
  std::string startingParticleName;

  void PlayStartingParticle();
  // Destroys every solid collider of the target (triggers stay), at the end of the frame.
  void DestroyColliders();

  void Start() override;
  void OnParticleCollision(engine::SceneObject& other) override;
};
