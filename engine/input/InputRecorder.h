#pragma once
// Records the input of every frame as an InputRecording, whatever the source:
// wrap the source (Poll passes the frame on to it, then records what it
// wrote), or call Capture once per frame with the state a source filled. The
// recorder keeps the state its own events give on replay and writes only the
// events that bring that state to the one seen, so a replay answers every
// input query of every frame as the recorded session did.

#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

#include <cstdint>
#include <memory>

namespace engine {

class InputRecorder final : public InputSource {
 public:
  InputRecorder() = default;
  explicit InputRecorder(std::unique_ptr<InputSource> inner) : inner_(std::move(inner)) {}

  void Poll(std::uint64_t frame, InputState& state) override;
  // Call once per frame, after the source has written `state`. The screen
  // size is taken from the first frame captured.
  void Capture(std::uint64_t frame, const InputState& state);

  const InputRecording& Recording() const { return recording_; }
  // The wrapped source, or none.
  InputSource* Inner() const { return inner_.get(); }

 private:
  void Emit(const InputEvent& event);
  void CaptureTouch(std::uint64_t frame, const Touch& touch);
  void CaptureKeys(std::uint64_t frame, const InputState& state);
  void CapturePointer(std::uint64_t frame, const InputState& state);
  const Touch* ReplayedTouch(int fingerId) const;

  std::unique_ptr<InputSource> inner_;
  InputRecording recording_;
  InputState replayed_;  // what the recorded events give on replay
  bool started_ = false;
};

}  // namespace engine
