#pragma once
// The runner scene that every version builds: where movers and zones start,
// how movers move, and the clock that turns frames into physics steps.

#include <cstdint>

namespace bench::runner {

inline constexpr float kFixedStep = 0.02f;
inline constexpr float kFrameDelta = 1.0f / 60.0f;
inline constexpr int kFrames = 600;
inline constexpr float kStartSpeed = 5.0f;   // units per second along +z
inline constexpr float kZoneSpeedUp = 1.5f;  // speed factor for every zone entered
inline constexpr float kTimerPeriod = 1.0f;  // seconds
inline constexpr float kMoverHalfSize = 0.5f;
inline constexpr float kZoneHalfSize = 1.0f;

struct Point {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

constexpr int ZoneCount(int movers) { return movers / 10; }

constexpr Point MoverStart(int i) {
  return {static_cast<float>(i % 100) * 2.0f, 0.0f, static_cast<float>(i / 100) * 2.0f};
}

constexpr Point ZoneCentre(int j) {
  return {static_cast<float>(j % 100) * 2.0f, 0.0f, 10.0f + static_cast<float>(j / 100) * 20.0f};
}

// The mover's frame timer: adds the frame delta and starts over once past the period.
constexpr float AdvanceTimer(float timer, float delta) {
  timer += delta;
  return timer > kTimerPeriod ? 0.0f : timer;
}

struct Counts {
  std::int64_t enters = 0;
  std::int64_t exits = 0;
  friend bool operator==(const Counts&, const Counts&) = default;
};

// Physics steps due in a frame, accumulated the way the engine's world does,
// so that every version runs the same steps in the same frames.
class StepClock {
 public:
  int Advance(float frameDelta) {
    accumulator_ += frameDelta;
    int steps = 0;
    while (accumulator_ + 1e-9 >= kFixedStep) {
      accumulator_ -= kFixedStep;
      ++steps;
    }
    return steps;
  }

 private:
  double accumulator_ = 0.0;
};

}  // namespace bench::runner
