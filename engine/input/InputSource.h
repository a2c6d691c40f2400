#pragma once
// Where the input of a frame comes from: a script or recording in tests and
// replays, a window on the desktop. The input system calls Poll once per
// frame, after it has started the frame's state.

#include <cstdint>

namespace engine {

class InputState;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Writes the events of `frame` into `state`.
  virtual void Poll(std::uint64_t frame, InputState& state) = 0;
};

}  // namespace engine
