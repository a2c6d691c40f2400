#pragma once
// The game's one component of its own: the player entering the zone wins the level.

#include "engine/scene/Component.h"

class FinishLine final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
