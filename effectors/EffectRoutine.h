#pragma once
// The shape of every lasting zone effect: `apply` makes the change when the
// routine starts (within the contact's call) and returns the undo step, which
// runs after the countdown of game time; without a countdown the change stays
// and the routine ends on the next frame. Both steps hold only copies of
// settings and references, so the routine outlives the zone that started it.

#include "engine/time/Routine.h"

namespace GameFramework::Effectors {

struct EffectTiming {
  bool hasEffectCountdown = false;
  float effectCountdown = 0.0f;  // seconds of game time
};

template <class Apply>
engine::Routine EffectRoutine(Apply apply, EffectTiming timing) {
  auto undo = apply();
  if (!timing.hasEffectCountdown) {
    co_await engine::NextFrame();
    co_return;
  }
  co_await engine::Seconds(timing.effectCountdown);
  undo();
}

}  // namespace GameFramework::Effectors
