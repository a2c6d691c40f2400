#pragma once
// Hands pickups out into the level from the object pool: it fills the pool
// with copies of its pickup when it starts, and each HandOut places one free
// copy on the track and activates it.

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace demo {

class PickupDispenser final : public engine::Component {
 public:
  // The pickup to copy; its tag is the one asked of the pool.
  engine::Ref<engine::SceneObject> pickupTemplate;
  int poolSize = 3;
  engine::Event<engine::SceneObject& /*pickup*/> onHandedOut;

  // A free copy at `position`; with none free the pool says so and nothing happens.
  void HandOut(const engine::Vector3& position);

  void Start() override;
};

}  // namespace demo
