#pragma once
// A seedable random source with platform-independent results (the engine's
// output is mapped to ranges here rather than by library distributions).

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 12345u) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  // In [min, max); min when the range is empty.
  int Range(int min, int max);
  // In [min, max].
  float Range(float min, float max);
  // In [0, 1].
  float Value();
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  Vector3 OnUnitSphere();

 private:
  std::mt19937 engine_;
};

// Facade over the current world's random source.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float Value();
  static Vector3 InsideUnitSphere();
  static Vector2 InsideUnitCircle();
};

}  // namespace engine
