/*
 * Resets the per-frame state before the source, if any, fills it.
 */
#include "engine/input/InputSystem.h"

namespace engine {

void InputSystem::BeginFrame(std::uint64_t frame) {
  state_.BeginFrame();
  if (source_) source_->Poll(frame, state_);
}

}  // namespace engine
