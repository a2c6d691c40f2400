/*
 * Casts rays at boxes, spheres and capsules and checks which collider is reported first, at what
 * distance and under which filters. Each test places its shapes through one fixture helper and
 * then calls Physics::Raycast, which is not handed the world. Only one test runs a physics step,
 * so the queries have to work from the colliders' present transforms and settings.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

class RaycastTest : public ::testing::Test {
 protected:
  World world;

  // Position, scale and layer are set before the component is added, so the collider starts out
  // with them. Its own settings stay at their defaults until the test changes them.
  template <class T>
  T& Add(const Vector3& position, int layer = 0, const Vector3& scale = Vec3::One) {
    world.BeginActivationBatch();
    SceneObject& object = world.CreateObject("Shape");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.SetLayer(layer);
    T& collider = object.AddComponent<T>();
    world.EndActivationBatch();
    return collider;
  }
};

TEST_F(RaycastTest, FirstHitAlongTheRayWithAndWithoutALayerMask) {
  auto& near = Add<BoxCollider>({0, 0, 5});
  near.isTrigger = true;
  auto& farBox = Add<BoxCollider>({0, 0, 10}, 8);
  // The direction has length 2 on purpose: distances are in world units, so the face at 5 - 0.5 is
  // expected at 4.5, not at 2.25 direction lengths.
  const Ray ray{{0, 0, 0}, {0, 0, 2}};

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, kFar, hit));
  EXPECT_EQ(hit.collider, &near) << "triggers are hit too";
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast(ray, kFar, hit, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, &farBox) << "through the trigger when triggers are ignored";

  ASSERT_TRUE(Physics::Raycast(ray, kFar, hit, 1 << 8));
  EXPECT_EQ(hit.collider, &farBox) << "the mask leaves out the nearer collider";
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast(ray, 4.0f, hit)) << "beyond the maximum distance";
  EXPECT_FALSE(Physics::Raycast(ray, kFar, hit, 1 << 9));
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, kFar, hit));
}

TEST_F(RaycastTest, ColliderMovedSinceTheLastStepIsHitWhereItIsNow) {
  auto& box = Add<BoxCollider>({0, 0, 5});
  world.Step(0.02f);
  // No step follows the move. A query using the pose from the last step would answer 4.5 instead
  // of 20 - 0.5 = 19.5.
  box.GetTransform().SetPosition({0, 0, 20});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, kFar, hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(RaycastTest, ShapesTakeTheirSettingsAndTheWorldScale) {
  struct Case {
    const char* name;
    Collider* collider;
    Ray ray;
    float distance;
  };
  auto& scaledBox = Add<BoxCollider>({0, 0, 0}, 0, {2, 1, 1});
  scaledBox.center = {0, 0, 0.5f};
  auto& sphere = Add<SphereCollider>({20, 0, 0}, 0, {1, 3, 1});
  auto& capsule = Add<CapsuleCollider>({40, 0, 0});
  capsule.direction = 0;
  capsule.height = 4.0f;  // settings given after the collider joined are read by the next query

  // Sphere: the largest scale, 3, makes the radius 1.5, so 10 - 1.5 = 8.5. The capsule's height of
  // 4 includes its caps: its end is at x = 42, and the straight part reaches 41.5, so the ray at
  // 41.4 still meets the full radius.
  const Case cases[] = {
      {"box along x", &scaledBox, {{-10, 0, 0.5f}, {1, 0, 0}}, 9.0f},
      {"box centre offset", &scaledBox, {{0, 0, 10}, {0, 0, -1}}, 9.0f},
      {"sphere, largest scale", &sphere, {{20, 10, 0}, {0, -1, 0}}, 8.5f},
      {"capsule along x", &capsule, {{50, 0, 0}, {-1, 0, 0}}, 8.0f},
      {"capsule across", &capsule, {{41.4f, 10, 0}, {0, -1, 0}}, 9.5f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.ray, kFar, hit)) << c.name;
    EXPECT_EQ(hit.collider, c.collider) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.name;
  }

  const Bounds bounds = capsule.WorldBounds();
  EXPECT_NEAR(bounds.extents.x, 2.0f, 1e-4f);
  EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-4f);
  capsule.SetEnabled(false);
  EXPECT_EQ(capsule.WorldBounds().extents, Vec3::Zero) << "out of the physics world";
}

}  // namespace
