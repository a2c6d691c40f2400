#pragma once
// The things that dealt a hit or a heal, handed through to the listeners
// unchanged. Held by Ref, so an entry reads as none once its object is gone.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <span>

namespace GameFramework::EC {

using DamageObjects = std::span<const engine::Ref<engine::Object>>;

}  // namespace GameFramework::EC
