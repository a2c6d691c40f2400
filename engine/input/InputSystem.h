#pragma once
// The world's input: the state of the current frame and the source that
// fills it. BeginFrame runs once per frame, right after the clocks advance and
// before any physics step or update, so every callback of a frame sees the
// same input.

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class InputSystem {
 public:
  void BeginFrame(std::uint64_t frame);

  const InputState& State() const { return state_; }
  InputState& State() { return state_; }

  // Replaces the source; null leaves the input idle.
  void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
  template <class T, class... A>
  T& SetSource(A&&... args) {
    auto source = std::make_unique<T>(std::forward<A>(args)...);
    T& result = *source;
    source_ = std::move(source);
    return result;
  }
  InputSource* Source() const { return source_.get(); }

 private:
  InputState state_;
  std::unique_ptr<InputSource> source_;
};

}  // namespace engine
