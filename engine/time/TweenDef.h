#pragma once
// What a tween animates: a linear glide of a world position (Vector3) or a
// world rotation (Quaternion) from `from` to `to` over `duration` seconds of
// game time.

#include "engine/core/Math.h"

#include <functional>

namespace engine {

template <class T>
struct TweenDef {
  T from{};
  T to{};
  float duration = 1.0f;  // seconds of game time; 0 ends on the first tick
  // Called on every tick after the value was written, with that value.
  std::function<void(const T&)> onProgress;
  // Called once, after the last progress call. Not called when the tween is
  // stopped, replaced, or its target is destroyed.
  std::function<void()> onComplete;
};

using PositionTweenDef = TweenDef<Vector3>;
using RotationTweenDef = TweenDef<Quaternion>;

}  // namespace engine
