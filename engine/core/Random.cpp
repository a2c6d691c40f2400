/*
 * Turns raw generator draws into ranges and points; the static Random functions forward to the
 * current world's source, so they share its sequence and seed.
 */
#include "engine/core/Random.h"

#include "engine/scene/World.h"

namespace engine {

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Widening first keeps the span from overflowing int. Multiplying and shifting then scales a
  // 32-bit draw without modulo: for Range(0, 10), a draw of 2^31 gives 5, and max is never
  // returned.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(engine_()) * span) >> 32));
}

// The largest 32-bit draw gives exactly 1, so the float Range can return max.
float RandomSource::Value() { return static_cast<float>(engine_()) / 4294967295.0f; }

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 RandomSource::InsideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points outside are redrawn to keep the density even, so the number of draws used varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 RandomSource::InsideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 RandomSource::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float sqr = glm::dot(p, p);
    // Points near the centre are redrawn, as their direction would be imprecise or undefined.
    if (sqr > 1e-6f) return p / std::sqrt(sqr);
  }
}

void Random::InitState(std::uint32_t seed) { World::Current().Random().Seed(seed); }
int Random::Range(int min, int max) { return World::Current().Random().Range(min, max); }
float Random::Range(float min, float max) { return World::Current().Random().Range(min, max); }
float Random::Value() { return World::Current().Random().Value(); }
Vector3 Random::InsideUnitSphere() { return World::Current().Random().InsideUnitSphere(); }
Vector2 Random::InsideUnitCircle() { return World::Current().Random().InsideUnitCircle(); }

}  // namespace engine
