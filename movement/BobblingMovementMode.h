#pragma once
// Floats the entity up and down in a band around the height it had at
// initialisation and spins it slowly about its vertical axis. Speed and its
// modifier play no part.

#include "engine/core/Math.h"
#include "movement/MovementMode.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::EC {

class BobblingMovementMode : public MovementMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<BobblingMovementMode>& fields);
  std::unique_ptr<MovementMode> Clone() const override;

  float bobAmount = 0.2f;       // half the height of the band
  float bobSpeed = 0.6f;        // world units per second
  float rotationAmount = 30.0f; // degrees of yaw that the spin chases on every update
  float rotationSpeed = 0.5f;   // fraction per second by which the spin closes on it
  bool bobDirection = true;     // true: rising

  float InitY() const { return initY; }

 protected:
  void OnInit() override;
  void OnUpdate(float dt) override;

 private:
  void BobAndRotate(float dt);

  float initY = 0.0f;
  engine::Vector3 initEulerRot{0.0f};  // recorded, not used afterwards
};

}  // namespace GameFramework::EC
