#pragma once
// Something simulated by the physics step besides bodies (flying particles):
// called once after every physics step and its contact calls, with the
// step's length, while it is registered with the physics world.

namespace engine {

class PhysicsStepListener {
 public:
  virtual void AfterPhysicsStep(float seconds) = 0;

 protected:
  ~PhysicsStepListener() = default;
};

}  // namespace engine
