#pragma once
// Touches, the primary pointer, keys and the screen of the current frame.

#include <cstdint>

namespace engine {

class InputSystem {
 public:
  void BeginFrame(std::uint64_t frame);
};

}  // namespace engine
