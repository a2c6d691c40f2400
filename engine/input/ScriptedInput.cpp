/*
 * Keeps queued events sorted by frame and hands them to the input state as their frames come up.
 * The named methods each build one event and pass it to Add, which alone decides its place. Poll
 * advances next_ past what it applies, so the vector holds applied events before that index and
 * pending ones from it on.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

// The upper bound lands behind events of the same frame, which preserves queue order: with 1, 3,
// 3, 5 pending, a new 3 goes just before the 5.
ScriptedInput& ScriptedInput::Add(const InputEvent& event) {
  // Searching from the first pending event keeps late events pending.
  const auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), event.frame,
                                   [](std::uint64_t frame, const InputEvent& e) { return frame < e.frame; });
  events_.insert(at, event);
  return *this;
}

ScriptedInput& ScriptedInput::PointerDown(std::uint64_t frame, const Vector2& position) {
  return Add({.frame = frame, .kind = InputEventKind::PointerDown, .position = position});
}

ScriptedInput& ScriptedInput::PointerUp(std::uint64_t frame, const Vector2& position) {
  return Add({.frame = frame, .kind = InputEventKind::PointerUp, .position = position});
}

ScriptedInput& ScriptedInput::PointerMove(std::uint64_t frame, const Vector2& position) {
  return Add({.frame = frame, .kind = InputEventKind::PointerMove, .position = position});
}

ScriptedInput& ScriptedInput::Touch(std::uint64_t frame, int fingerId, TouchPhase phase, const Vector2& position) {
  return Add(
      {.frame = frame, .kind = InputEventKind::Touch, .position = position, .fingerId = fingerId, .phase = phase});
}

ScriptedInput& ScriptedInput::KeyDown(std::uint64_t frame, KeyCode key) {
  return Add({.frame = frame, .kind = InputEventKind::KeyDown, .key = key});
}

ScriptedInput& ScriptedInput::KeyUp(std::uint64_t frame, KeyCode key) {
  return Add({.frame = frame, .kind = InputEventKind::KeyUp, .key = key});
}

// Comparing with <= rather than == lets an event apply even when its own frame was never polled or
// had already passed.
void ScriptedInput::Poll(std::uint64_t frame, InputState& state) {
  while (next_ < events_.size() && events_[next_].frame <= frame) state.Apply(events_[next_++]);
}

}  // namespace engine
