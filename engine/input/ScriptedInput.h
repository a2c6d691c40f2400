#pragma once
// Input events queued for given frames, for tests and replays. Events of one
// frame apply in the order they were queued; an event queued for a frame that
// has already run applies on the next frame. A recording reader feeds it
// through Add.

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

#include <cstdint>
#include <vector>

namespace engine {

class ScriptedInput final : public InputSource {
 public:
  ScriptedInput& Add(const InputEvent& event);
  ScriptedInput& PointerDown(std::uint64_t frame, const Vector2& position);
  ScriptedInput& PointerUp(std::uint64_t frame, const Vector2& position);
  ScriptedInput& PointerMove(std::uint64_t frame, const Vector2& position);
  ScriptedInput& Touch(std::uint64_t frame, int fingerId, TouchPhase phase, const Vector2& position);
  ScriptedInput& KeyDown(std::uint64_t frame, KeyCode key);
  ScriptedInput& KeyUp(std::uint64_t frame, KeyCode key);

  // Events not applied yet.
  std::size_t PendingCount() const { return events_.size() - next_; }

  void Poll(std::uint64_t frame, InputState& state) override;

 private:
  std::vector<InputEvent> events_;  // sorted by frame, stable
  std::size_t next_ = 0;            // first event not applied
};

}  // namespace engine
