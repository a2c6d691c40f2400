/*
 * Draws the gizmos of a world with three box colliders into a recorder and checks the recorded
 * lines: the enabled trigger gives twelve edges, while the solid box and the disabled trigger give
 * none. The ends of the lines are gathered in a set, so corners shared by several edges count
 * once.
 */
#include "demo/ZoneOutlines.h"

#include "engine/editor/GizmoPass.h"
#include "engine/editor/GizmoRecorder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

engine::BoxCollider& Box(engine::World& world, const char* name, const engine::Vector3& at, bool trigger) {
  engine::SceneObject& object = world.CreateObject(name);
  object.GetTransform().SetPosition(at);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = {2.0f, 4.0f, 6.0f};
  box.isTrigger = trigger;
  return box;
}

TEST(ZoneOutlinesTest, OutlinesTheEdgesOfEveryTriggerInPlayAndNothingElse) {
  engine::World world;
  Box(world, "Zone", {10.0f, 0.0f, 0.0f}, true);
  Box(world, "Wall", {-10.0f, 0.0f, 0.0f}, false);
  Box(world, "Switched Off", {0.0f, 0.0f, 30.0f}, true).SetEnabled(false);
  world.CreateObject("Outlines").AddComponent<demo::ZoneOutlines>();
  world.Step(1.0f / 60.0f);

  engine::GizmoRecorder recorder;
  engine::GizmoPass().Draw(world, recorder, nullptr);

  ASSERT_EQ(recorder.Lines().size(), 12u);
  std::set<std::tuple<float, float, float>> corners;
  for (const engine::GizmoLine& line : recorder.Lines()) {
    // Each comparison adds 1 if the ends differ on that axis, so a diagonal across a face would
    // give 2.
    const int axesCrossed = (line.from.x != line.to.x) + (line.from.y != line.to.y) + (line.from.z != line.to.z);
    EXPECT_EQ(axesCrossed, 1) << "an edge runs along one axis";
    for (const engine::Vector3& end : {line.from, line.to}) corners.insert({end.x, end.y, end.z});
  }
  EXPECT_EQ(corners.size(), 8u);
  // The centre (10, 0, 0) less half the size 2 x 4 x 6 is this corner; adding the half gives the
  // opposite one.
  EXPECT_EQ(corners.count({9.0f, -2.0f, -3.0f}), 1u);
  EXPECT_EQ(corners.count({11.0f, 2.0f, 3.0f}), 1u);
}

}  // namespace
