#pragma once
// Hands the whole placement to outside code: every update it asks the supplied
// method for the desired world position and rotation and applies them. Speed
// and delta time play no part.

#include "movement/DesiredTransformMethod.h"
#include "movement/MovementMode.h"

namespace GameFramework::EC {

class CustomMovementMode : public MovementMode {
 public:
  std::unique_ptr<MovementMode> Clone() const override;

  void SetDesiredTransformMethod(DesiredTransformMethod method) { desiredTransformMethod = std::move(method); }

 protected:
  void OnUpdate(float dt) override;

 private:
  DesiredTransformMethod desiredTransformMethod;  // not stored with the level
};

}  // namespace GameFramework::EC
