#pragma once
// How a pile would sway behind its carrier; declared for the levels, without behaviour.

#include <cstdint>

namespace GameFramework::Effectors {

enum class StackSway : std::int32_t { FollowEndPoint = 0, FollowStartPoint = 1 };

}  // namespace GameFramework::Effectors
