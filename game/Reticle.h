#pragma once
// The reticle a target creates on the UI: its first child is a ring that
// pulses between 100 and 200 units and turns a quarter circle a second, on
// game time, inside the square that the target places and sizes.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

class TargetReticle;

class Reticle final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Reticle>& fields);
  float scaleTime = 0.65f;  // seconds of one half of the pulse

  // The target that created this reticle.
  TargetReticle* Tr() const;
  void SetTr(TargetReticle* target);
  // Anchored position of the ring inside the reticle.
  engine::Vector2 Offset() const { return offset; }
  void SetOffset(const engine::Vector2& value) { offset = value; }

  // Shows or hides the ring; the reticle itself stays active.
  void Show(bool visibility);

  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  engine::Transform* Ring() const;
  void AdvancePulse(float dt);

  engine::Ref<TargetReticle> tr;
  engine::Vector2 offset{0.0f};
  float scaleTimer = 0.0f;    // seconds into the pulse
  bool scaleDirection = false;  // growing
};
