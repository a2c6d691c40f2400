#pragma once
// The level's tally of enemy deaths: the soldiers' death event lists call it,
// and it raises the run's kill count that the level-complete screen
// counts up.

#include "engine/scene/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace demo {

class KillCounter final : public engine::Component {
 public:
  // Raised after the count went up.
  engine::Event<const std::string& /*victim*/, int /*killCount*/> onKillCounted;

  void CountKill(const std::string& victim);
};

}  // namespace demo
