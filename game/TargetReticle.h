#pragma once
// Carried by a target of the player's artillery: while the target is ahead
// of the player and nearer than 50 units, a reticle framing its on-screen
// extent is shown over it on the UI. The reticle is created under the UI
// manager's second child, and goes with its target.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace engine {
class Collider;
class Image;
class SceneObject;
}  // namespace engine

class Reticle;

class TargetReticle final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<TargetReticle>& fields);
  // Copied once when the target first runs; carries an image, a Reticle and the ring as its first child.
  engine::Ref<engine::SceneObject> reticleTemplate;
  // Whose world bounding box the reticle frames.
  engine::Ref<engine::Collider> boundsCollider;
  // Anchored position of the ring inside the reticle.
  engine::Vector2 reticleOffset{0.0f};

  // The screen rectangle of the last evaluation, in pixels, y from the top of the screen.
  const engine::Rect& MRect() const { return mRect; }
  // The created reticle and its image; none before the first run and after removal.
  engine::SceneObject* Rp() const;
  engine::Image* Img() const;
  // For the level's own use; the reticle does not read it.
  float ReticleScaleModifier() const { return reticleScaleModifier; }
  void SetReticleScaleModifier(float value) { reticleScaleModifier = value; }

  // Places the reticle at the target's screen point, as a square around its projected bounds.
  void EvaluateReticleRect();
  void RemoveReticle();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  void CreateReticle();
  Reticle* ReticleOf() const;
  bool IsInSight() const;

  engine::Rect mRect;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::SceneObject> rp;
  float reticleScaleModifier = 1.0f;
};
