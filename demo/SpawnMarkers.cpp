/*
 * Puts gizmo outlines on objects that stand at spawn points. MarkSpawn makes a named object at the
 * position and passes it to MarkSpawnOn, which can also be given an object the level already has.
 * The shapes go on a child, so the point's own transform stays as it was.
 */
#include "demo/SpawnMarkers.h"

#include "builder/SceneBuilder.h"
#include "editor/CircleGizmo.h"
#include "editor/CrossGizmo.h"
#include "editor/SquareGizmo.h"

namespace demo {

using builder::ObjectBuilder;

namespace {

constexpr int kThickness = 3;
constexpr engine::Color kPlayerMark{0.2f, 1.0f, 0.4f, 1.0f};
constexpr engine::Color kRespawnMark{0.3f, 0.6f, 1.0f, 1.0f};
constexpr engine::Color kEnemyMark{1.0f, 0.3f, 0.2f, 1.0f};

// The callback captures color and size by reference, so it may only run while Ring is still on the
// stack.
void Ring(ObjectBuilder& marker, const engine::Color& color, float size) {
  marker.Add<CircleGizmo>([&](CircleGizmo& ring) {
    ring.width = ring.height = size;
    ring.sides = 24;
    ring.color = color;
    ring.thickness = kThickness;
  });
}

}  // namespace

void MarkSpawnOn(ObjectBuilder& point, SpawnKind kind) {
  // The outlines lie in the marker's x-y plane: turned onto the ground, on a child of its own.
  ObjectBuilder marker = point.Child("Spawn Marker").At({0.0f, 0.02f, 0.0f}).Turned({90.0f, 0.0f, 0.0f});
  // The player's cross is 0.8 wide, half the ring's 1.6, so the two read as one mark. A new
  // SpawnKind needs its own case, or its marker child stays bare.
  switch (kind) {
    case SpawnKind::Player:
      Ring(marker, kPlayerMark, 1.6f);
      marker.Add<CrossGizmo>([](CrossGizmo& cross) {
        cross.width = cross.height = 0.8f;
        cross.color = kPlayerMark;
        cross.thickness = kThickness;
      });
      break;
    case SpawnKind::Respawn:
      Ring(marker, kRespawnMark, 1.4f);
      break;
    case SpawnKind::Enemy:
      marker.Add<SquareGizmo>([](SquareGizmo& square) {
        square.width = square.height = 1.4f;
        square.color = kEnemyMark;
        square.thickness = kThickness;
      });
      break;
  }
}

void MarkSpawn(builder::SceneBuilder& scene, const std::string& name, const engine::Vector3& position, SpawnKind kind) {
  ObjectBuilder point = scene.Object("Spawn: " + name).At(position);
  MarkSpawnOn(point, kind);
}

}  // namespace demo
