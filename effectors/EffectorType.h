#pragma once
// The sign of a zone property's effect: a boost or a penalty.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::Effectors {

enum class EffectorType : std::int32_t { PositiveEffect = 0, NegativeEffect = 1 };

}  // namespace GameFramework::Effectors

AF_ENUM_NAMES(GameFramework::Effectors::EffectorType,
              {GameFramework::Effectors::EffectorType::PositiveEffect, "PositiveEffect"},
              {GameFramework::Effectors::EffectorType::NegativeEffect, "NegativeEffect"});
