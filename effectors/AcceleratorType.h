#pragma once
// What an accelerator boosts.

#include <cstdint>

enum class AcceleratorType : std::int32_t { Speed = 0, Size = 1, Protection = 2 };
