/*
 * Reads and sets the time state of the world current at each call, so one must be current. Inside
 * a physics step the scaled delta and clock come from the fixed values; the unscaled ones keep
 * their source.
 */
#include "engine/time/Time.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

namespace {
TimeState& State() { return World::Current().GetTime(); }
}  // namespace

float Time::DeltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
  // Negated so that NaN, which fails every comparison, is refused along with zero and negatives.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    Debug::LogError("The fixed time step must be a positive number of seconds.");
    return;
  }
  State().fixedDeltaTime = seconds;
}

float Time::TimeScale() { return State().timeScale; }

void Time::SetTimeScale(float scale) {
  // Unlike the fixed step, 0 is accepted here.
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    Debug::LogError("The time scale must be a finite number of at least 0.");
    return;
  }
  State().timeScale = scale;
}

double Time::Now() { return State().inFixedStep ? State().fixedTime : State().time; }
double Time::UnscaledNow() { return State().unscaledTime; }
std::uint64_t Time::FrameCount() { return State().frameCount; }

}  // namespace engine
