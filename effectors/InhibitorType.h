#pragma once
// What a hazard does to the player.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

enum class InhibitorType : std::int32_t { Fall = 0, Obstacle = 1, Attacker = 2 };

AF_ENUM_NAMES(InhibitorType, {InhibitorType::Fall, "Fall"}, {InhibitorType::Obstacle, "Obstacle"},
              {InhibitorType::Attacker, "Attacker"});
