/*
 * Compares the state seen in each frame with a second state built from the events recorded so far,
 * and emits events for the differences. Each emitted event is applied to that second state at
 * once, so later comparisons in the same frame already count its effect. Touches go first, then
 * keys, then the pointer.
 */
#include "engine/input/InputRecorder.h"

namespace engine {

namespace {

// The edges that turn `had` into `want` for a button that went down, up or
// both this frame: a button held at the end went up before it went down.
template <class Press, class Release>
void Reconcile(bool down, bool up, bool held, Press press, Release release) {
  // A tap within one frame (down and up, not held) is press then release; a button let go and
  // pressed again (down and up, held) is release then press. Swapping either pair would leave the
  // wrong held state.
  if (down && up) {
    if (held) {
      release();
      press();
    } else {
      press();
      release();
    }
  } else if (down || (held && !up)) {
    // Also covers a button that is held without an edge while the replay does not hold it. Callers
    // come here only when the two states differ.
    press();
  } else {
    release();
  }
}

}  // namespace

void InputRecorder::Poll(std::uint64_t frame, InputState& state) {
  if (inner_) inner_->Poll(frame, state);
  Capture(frame, state);
}

void InputRecorder::Capture(std::uint64_t frame, const InputState& state) {
  if (!started_) {
    started_ = true;
    recording_.screen = InputRecording::ScreenSize{state.ScreenWidth(), state.ScreenHeight()};
    replayed_.SetScreenSize(state.ScreenWidth(), state.ScreenHeight());
  }
  replayed_.BeginFrame();
  for (int i = 0; i < state.TouchCount(); ++i) CaptureTouch(frame, *state.GetTouch(i));
  CaptureKeys(frame, state);
  CapturePointer(frame, state);
}

void InputRecorder::Emit(const InputEvent& event) {
  // Applied as well as stored, or the next comparison would record the same difference again.
  replayed_.Apply(event);
  recording_.events.push_back(event);
}

const Touch* InputRecorder::ReplayedTouch(int fingerId) const {
  for (int i = 0; i < replayed_.TouchCount(); ++i) {
    if (replayed_.GetTouch(i)->fingerId == fingerId) return replayed_.GetTouch(i);
  }
  return nullptr;
}

void InputRecorder::CaptureTouch(std::uint64_t frame, const Touch& touch) {
  const auto event = [&](TouchPhase phase, const Vector2& position) {
    Emit({.frame = frame, .kind = InputEventKind::Touch, .position = position, .fingerId = touch.fingerId,
          .phase = phase});
  };
  if (const Touch* known = ReplayedTouch(touch.fingerId)) {
    // A finger already known needs an event only when its phase or position differs from the
    // replay.
    if (known->phase != touch.phase || known->position != touch.position) event(touch.phase, touch.position);
    return;
  }
  // A new finger: where it started is where it is, less this frame's movement.
  const Vector2 start = touch.position - touch.deltaPosition;
  // A finger first seen when already lifted still needs a beginning. Ended at (120, 80) with a
  // movement of (20, 0) becomes Began at (100, 80), then Ended at (120, 80).
  const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  const TouchPhase first = lifted ? TouchPhase::Began : touch.phase;
  event(first, start);
  if (lifted) {
    event(touch.phase, touch.position);
  } else if (touch.deltaPosition != Vector2(0.0f)) {
    event(first == TouchPhase::Began ? TouchPhase::Moved : first, touch.position);
  }
}

void InputRecorder::CaptureKeys(std::uint64_t frame, const InputState& state) {
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    const bool down = state.KeyDown(key);
    const bool up = state.KeyUp(key);
    const bool held = state.KeyHeld(key);
    if (down == replayed_.KeyDown(key) && up == replayed_.KeyUp(key) && held == replayed_.KeyHeld(key)) continue;
    Reconcile(
        down, up, held, [&] { Emit({.frame = frame, .kind = InputEventKind::KeyDown, .key = key}); },
        [&] { Emit({.frame = frame, .kind = InputEventKind::KeyUp, .key = key}); });
  }
}

void InputRecorder::CapturePointer(std::uint64_t frame, const InputState& state) {
  const Vector2 position = state.PointerPosition();
  const bool down = state.PointerDown();
  const bool up = state.PointerUp();
  const bool held = state.PointerHeld();
  if (down != replayed_.PointerDown() || up != replayed_.PointerUp() || held != replayed_.PointerHeld()) {
    Reconcile(
        down, up, held,
        [&] { Emit({.frame = frame, .kind = InputEventKind::PointerDown, .position = position}); },
        [&] { Emit({.frame = frame, .kind = InputEventKind::PointerUp, .position = position}); });
  }
  // Checked after the buttons, whose events carry the position too, so a move is written only if a
  // difference remains.
  if (replayed_.PointerPosition() != position) {
    Emit({.frame = frame, .kind = InputEventKind::PointerMove, .position = position});
  }
}

}  // namespace engine
