/*
 * Plays queued moves front to back, testing at most one move's condition each frame.
 */
#include "demo/harness/MoveScript.h"

#include <utility>

namespace demo {

void MoveScript::Then(std::function<bool()> when, int frames, std::function<void()> make) {
  moves_.push_back({std::move(when), frames, std::move(make)});
}

void MoveScript::AfterFrame() {
  if (Done()) return;
  Move& move = moves_[next_];
  heldFrames_ = move.when() ? heldFrames_ + 1 : 0;
  if (heldFrames_ < move.frames) return;
  heldFrames_ = 0;
  ++next_;
  // The index has already moved on, so Done() is true inside the last move.
  move.make();
}

}  // namespace demo
