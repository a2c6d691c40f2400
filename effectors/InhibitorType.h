#pragma once
// What a hazard does to the player.

#include <cstdint>

enum class InhibitorType : std::int32_t { Fall = 0, Obstacle = 1, Attacker = 2 };
