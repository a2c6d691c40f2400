#pragma once
// Names one running tween. Generational like object ids: a handle of a tween
// that finished, was stopped or was replaced reads as not running, and never
// as a later tween that reuses the slot. The zero handle is none.

#include <cstdint>

namespace engine {

struct TweenHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

}  // namespace engine
