#pragma once
// What the demo's levels look like in a window: the colours of their actors,
// and the ground with the track on it. The level's floor is y = 0, so the
// actors' looks stand on it. Headless all of it is data only.

#include "engine/core/Math.h"

namespace builder {
class SceneBuilder;
}

namespace demo {

namespace looks {
inline constexpr engine::Color kPlayer{0.15f, 0.45f, 1.0f, 1.0f};
inline constexpr engine::Color kSoldier{0.85f, 0.2f, 0.15f, 1.0f};
inline constexpr engine::Color kCoin{1.0f, 0.78f, 0.1f, 1.0f};
// The road's gates and pickups.
inline constexpr engine::Color kSpeedGate{0.1f, 0.85f, 0.95f, 1.0f};
inline constexpr engine::Color kShrinkGate{0.6f, 0.35f, 0.95f, 1.0f};
inline constexpr engine::Color kDamageGate{0.95f, 0.15f, 0.1f, 1.0f};
inline constexpr engine::Color kShield{0.7f, 0.9f, 1.0f, 1.0f};
inline constexpr engine::Color kPaint{1.0f, 0.3f, 0.7f, 1.0f};
inline constexpr engine::Color kStunPuddle{0.75f, 0.95f, 0.2f, 1.0f};
inline constexpr engine::Color kTank{0.3f, 0.38f, 0.2f, 1.0f};
// The road's zones and hazards.
inline constexpr engine::Color kStartLine{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr engine::Color kCheckpoint{0.2f, 0.5f, 1.0f, 1.0f};
inline constexpr engine::Color kFinishLine{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr engine::Color kWall{0.55f, 0.5f, 0.48f, 1.0f};
inline constexpr engine::Color kSpikes{0.75f, 0.75f, 0.8f, 1.0f};
inline constexpr engine::Color kPit{0.05f, 0.04f, 0.04f, 1.0f};
// The reticles framing the artillery's targets.
inline constexpr engine::Color kReticle{1.0f, 0.2f, 0.1f, 0.25f};
inline constexpr engine::Color kReticleRing{1.0f, 0.85f, 0.2f, 0.7f};
inline constexpr engine::Color kMule{0.5f, 0.35f, 0.2f, 1.0f};
// The third level's fight: the rocketeer's missiles, the burning wreck, the convoy's trucks.
inline constexpr engine::Color kMissile{1.0f, 0.55f, 0.05f, 1.0f};
inline constexpr engine::Color kWreck{0.18f, 0.16f, 0.15f, 1.0f};
inline constexpr engine::Color kFlame{1.0f, 0.4f, 0.05f, 1.0f};
inline constexpr engine::Color kTruck{0.42f, 0.45f, 0.3f, 1.0f};
inline constexpr engine::Color kCrate{0.65f, 0.45f, 0.2f, 1.0f};
// The ground of each level's land.
inline constexpr engine::Color kPlains{0.35f, 0.6f, 0.25f, 1.0f};
inline constexpr engine::Color kHills{0.3f, 0.45f, 0.2f, 1.0f};
inline constexpr engine::Color kPass{0.7f, 0.58f, 0.4f, 1.0f};
}  // namespace looks

// The ground in `ground`'s colour around a road that runs from behind the
// player's start to past `trackEnd`.
void BuildTrack(builder::SceneBuilder& scene, const engine::Color& ground, float trackEnd);

}  // namespace demo
