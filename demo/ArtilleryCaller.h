#pragma once
// Calls the artillery onto what the player taps: a tap during play on a
// target of the artillery (an object with an ArtilleryHitComponent) copies
// the shell template high above the road behind the target, aimed at it, so
// that its particles fly into the target and count as hits there.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class SceneObject;
}

namespace demo {

class ArtilleryCaller final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<ArtilleryCaller>& fields);
  // Carries the shell's particle system, named as the artillery's hits require.
  engine::Ref<engine::SceneObject> shellTemplate;
  // Where the shell starts, from the target; its aim is the target's middle.
  engine::Vector3 launchOffset{0.0f, 12.0f, -6.0f};
  engine::Vector3 aimOffset{0.0f, 1.0f, 0.0f};

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTap(engine::SceneObject* tapped);

  engine::ScopedConnection tap_;
};

}  // namespace demo
