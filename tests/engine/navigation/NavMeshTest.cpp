/*
 * Builds a mesh of a flat square floor and a raised triangle in a second area, then samples it
 * with points, distances and area masks. A sample can be refused, find nothing in range or hit,
 * and these outcomes are told apart. Further tests cover the refusal of bad shapes and the
 * lifetime of surfaces across scene loads.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::Clear();
    // Must come before the polygon, which refers to the area by this index.
    water = mesh.AddArea("Water");
    Bounds floor;
    floor.SetMinMax({0, 0, 0}, {10, 0, 10});
    ASSERT_TRUE(mesh.AddBox(floor));
    // A clockwise triangle at height 2, given in (x, z).
    ASSERT_TRUE(mesh.AddPolygon({{{20, 0}, {20, 10}, {30, 0}}, 2.0f, water}));
  }

  World world;  // keeps the log
  NavMesh mesh;
  int water = -1;
};

struct SampleCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  Vector3 point;
  float maxDistance;
  int mask;
  // Whether the query was accepted at all. A valid query with nothing in range is answered without
  // a hit, as in TooFar.
  bool answered;
  bool hit;
  Vector3 expected;
};

class NavMeshSampleTest : public NavMeshTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(NavMeshSampleTest, FindsTheNearestPointOfTheMask) {
  const SampleCase c = GetParam();
  NavMeshHit hit;
  EXPECT_EQ(mesh.SamplePosition(c.point, c.maxDistance, c.mask, hit), c.answered);
  EXPECT_EQ(hit.hit, c.hit);
  // Without a hit only the two flags are checked, as expected is left at its default in those
  // cases.
  if (c.hit) {
    EXPECT_NEAR(Vec3::Distance(hit.position, c.expected), 0.0f, 1e-4f) << ToString(hit.position);
    EXPECT_NEAR(hit.distance, Vec3::Distance(c.point, c.expected), 1e-4f);
  }
}

constexpr int kWalkable = 1 << 0;
// A mask has one bit per area index. Water is the first area added after the built-in Walkable,
// which is 0, so its bit is 1.
constexpr int kWater = 1 << 1;

// TooFar is 3 from the floor's edge with a limit of 2.9. OutsideThePolygonEdge faces the slanted
// side x + z = 30: {26, 6} sums to 32, so one unit off each gives {25, 5}. NearestOfAllAreas lies
// 7 from the floor but about 3.6 from the triangle, counting the height of 2.
INSTANTIATE_TEST_SUITE_P(
    Samples, NavMeshSampleTest,
    ::testing::Values(SampleCase{"AboveTheFloor", {3, 5, 4}, 10, kWalkable, true, true, {3, 0, 4}},
                      SampleCase{"BesideTheFloor", {13, 0, 4}, 10, kWalkable, true, true, {10, 0, 4}},
                      SampleCase{"TooFar", {13, 0, 4}, 2.9f, kWalkable, true, false, {}},
                      SampleCase{"InsideThePolygon", {22, 0, 2}, 5, kWater, true, true, {22, 2, 2}},
                      SampleCase{"OutsideThePolygonEdge", {26, 2, 6}, 5, kWater, true, true, {25, 2, 5}},
                      SampleCase{"NearestOfAllAreas", {17, 0, 5}, 50, NavMesh::kAllAreas, true, true, {20, 2, 5}},
                      SampleCase{"MaskWithoutSurfaces", {3, 0, 3}, 10, 1 << 5, false, false, {}},
                      SampleCase{"EmptyMask", {3, 0, 3}, 10, 0, false, false, {}},
                      SampleCase{"NegativeDistance", {3, 0, 3}, -1, kWalkable, false, false, {}},
                      SampleCase{"NonFinitePoint", {NAN, 0, 3}, 10, kWalkable, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, AreasAreNamedAndBadShapesAreRefused) {
  EXPECT_EQ(mesh.GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(mesh.GetAreaFromName("Water"), water);
  // Adding a known name returns its existing index and makes no second area.
  EXPECT_EQ(mesh.AddArea("Water"), water);
  EXPECT_EQ(mesh.GetAreaFromName("Lava"), -1);

  EXPECT_FALSE(mesh.AddBox({}, 7));
  EXPECT_TRUE(Debug::Contains("Navigation area 7 does not exist."));
  EXPECT_FALSE(mesh.AddPolygon({{{0, 0}, {1, 0}}, 0.0f, 0}));
  // The corner {1, 1} dents the outline inwards, as it lies inside the line from {4, 0} to {0, 4}.
  EXPECT_FALSE(mesh.AddPolygon({{{0, 0}, {4, 0}, {1, 1}, {0, 4}}, 0.0f, 0})) << "concave";
  EXPECT_EQ(Debug::Count("A navigation polygon needs at least three finite points forming a convex outline."), 2);
  // The two surfaces from the setup; none of the refused shapes was added.
  EXPECT_EQ(mesh.SurfaceCount(), 2u);
}

TEST(NavMeshWorldTest, ASceneLoadDropsTheSurfacesOfTheLevel) {
  World world;
  world.AddScene("Level", [](World& w) {
    Bounds floor;
    floor.SetMinMax({0, 0, 0}, {1, 0, 1});
    w.Navigation().AddBox(floor);
  });
  world.LoadScene(0);
  world.Step(0.1f);
  // The scene adds one floor on each load, so the count would be 2 if the first load's surface had
  // stayed.
  world.LoadScene(0);
  world.Step(0.1f);
  EXPECT_EQ(world.Navigation().SurfaceCount(), 1u);
}

}  // namespace
