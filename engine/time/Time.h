#pragma once
// Game time of the current world. The frame delta follows the time scale;
// inside a physics step DeltaTime() is the fixed step.

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  double fixedTime = 0.0;     // scaled seconds simulated by physics steps
  double fixedAccumulator = 0.0;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  // Negative or non-finite scales are refused.
  static void SetTimeScale(float scale);
  static double Now();
  static double UnscaledNow();
  static std::uint64_t FrameCount();
};

}  // namespace engine
