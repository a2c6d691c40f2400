#include "demo/Scenery.h"

#include "builder/SceneBuilder.h"
#include "demo/Looks.h"

namespace demo {

using builder::SceneBuilder;

namespace {
constexpr engine::Color kRoad{0.45f, 0.43f, 0.4f, 1.0f};
constexpr float kGroundWidth = 18.0f;
constexpr float kRoadWidth = 4.0f;
}  // namespace

void BuildTrack(SceneBuilder& scene, const engine::Color& ground, float trackEnd) {
  // Both start below the camera's view, in front of it; the road ends before
  // the ground, so that it is painted after it.
  const float roadStart = -9.0f;
  const float roadEnd = trackEnd + 4.0f;
  const float groundStart = -9.5f;
  const float groundEnd = trackEnd + 30.0f;
  scene.Object("Ground")
      .At({0.0f, 0.0f, (groundStart + groundEnd) * 0.5f})
      .With(Solid(engine::MeshShape::Box, ground, {kGroundWidth, 0.1f, groundEnd - groundStart}, {0.0f, -0.05f, 0.0f}));
  scene.Object("Road")
      .At({0.0f, 0.0f, (roadStart + roadEnd) * 0.5f})
      .With(Solid(engine::MeshShape::Box, kRoad, {kRoadWidth, 0.06f, roadEnd - roadStart}, {0.0f, -0.02f, 0.0f}));
}

}  // namespace demo
