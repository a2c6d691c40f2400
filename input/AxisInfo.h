#pragma once
// One axis mapping of an input info: which property of the target (position,
// rotation or scale), on which of its axes, a gesture axis drives, and how.
// Delta mappings (useDelta) follow the finger's movement since the previous
// frame; direction mappings follow the drag direction.

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "input/Axis.h"
#include "input/EffectMode.h"
#include "utility/FloatRange.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::InputFramework {

struct AxisInfo {
  static void DeclareFields(engine::FieldDeclaration<AxisInfo>& fields);
  Axis effectAxis = Axis::X;
  bool invertAxis = false;  // the gesture value is multiplied by -1
  EffectMode effect = EffectMode::Translation;
  // Clamp of delta translations and of scales; for rotations the allowed
  // range of the check angle, in degrees. Direction translations ignore it.
  Utility::FloatRange rangeLimit{-10.0f, 10.0f};
  // Delta mappings: while no gesture is in progress, go back to the value captured at Init.
  bool returnToOriginalValue = false;
  float returnSpeed = 1.0f;   // per second; shown only with returnToOriginalValue
  bool useDelta = false;
  bool useMagnitude = false;  // direction scale mappings: times the drag magnitude instead of 1
  // Direction translation and scale mappings: afterwards the target's movement turns towards it. May be none.
  engine::Ref<engine::SceneObject> lookAtTarget;
  bool lookAtTargetVerticalLook = false;  // the turn towards lookAtTarget may also pitch
  float dragModifier = 1.0f;              // delta mappings: multiplier of the movement
};

}  // namespace GameFramework::InputFramework
