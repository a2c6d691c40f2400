#pragma once
// A pickup on the track: the player running through it collects it, which
// deactivates the copy and so hands it back to its pool.

#include "engine/scene/Component.h"

namespace demo {

class Pickup final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace demo
