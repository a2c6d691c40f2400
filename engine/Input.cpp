/*
 * Accepts the start of a frame and keeps no state.
 */
#include "engine/Input.h"

namespace engine {

void InputSystem::BeginFrame(std::uint64_t) {}

}  // namespace engine
