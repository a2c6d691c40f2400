#pragma once
// Carries an entity along a Spline: the path parameter advances by the speed
// (path-parameter units per second, not distance), the entity keeps its own
// height and an optional sideways offset, faces its horizontal direction of
// travel, and either ends at a final parameter, loops on a closed spline or
// runs back and forth.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "movement/MovementMode.h"
#include "movement/Spline.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace GameFramework::EC {

class SplineMovementMode : public MovementMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<SplineMovementMode>& fields);
  std::unique_ptr<MovementMode> Clone() const override;

  engine::Ref<::Spline> spline;
  float startingPos = 0.0f;  // path parameter at which each movement starts
  float finalPos = 1.0f;     // where the movement ends; 0 means the end of the path
  // Speed multiplier per section: element k applies while the parameter's integer part is k.
  std::vector<float> sectionSpeedModifier;
  bool backAndForth = false;  // run between 0 and finalPos instead of ending

  ::Spline* Spline() const { return spline.Get(); }
  float LateralOffset() const { return lateralOffset; }
  // Sideways offset along the entity's right, in world units; used from the next update.
  void SetLateralOffset(float offset) { lateralOffset = offset; }
  void SetMoveInfo(bool newMoveDirection, bool newBackAndForth);
  float MovePosition() const { return movePosition; }
  // True while heading towards finalPos.
  bool MoveDirection() const { return moveDirection; }

 protected:
  void OnInit() override;
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  float Step(float dt) const;

  float movePosition = 0.0f;
  engine::Vector3 previousPosition{0.0f};
  bool moveDirection = true;
  float lateralOffset = 0.0f;
};

}  // namespace GameFramework::EC
