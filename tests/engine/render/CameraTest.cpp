/*
 * Checks which camera counts as the main one and how world points map to the screen and back.
 * Screen points are in pixels from the bottom-left corner, with z as the depth in front of the
 * camera in world units. Expected values assume a screen of 1080 by 1920 unless a test sets its
 * own resolution.
 */
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(const char* tag, const Vector3& position, const Vector3& euler = {0, 0, 0}) {
    SceneObject& object = world.CreateObject("Camera");
    // Tag and pose are set first, so the camera component finds them in place when it is added.
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
  }

  void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }

  World world;
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  world.BeginActivationBatch();
  // Created first but without the tag, so it has to be passed over, also at the end when no tagged
  // camera is left.
  MakeCamera("Untagged", {0, 0, 0});
  Camera& first = MakeCamera("MainCamera", {0, 0, 0});
  Camera& second = MakeCamera("MainCamera", {0, 0, 0});
  EXPECT_EQ(Camera::Main(), &first) << "found before the creation hooks of its scene ran";
  world.EndActivationBatch();

  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  first.SetEnabled(true);
  // A disabled component and an inactive object both rule a camera out. The first is enabled again
  // before this, so the two causes are tested apart.
  first.Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(), &second);
  world.DestroyImmediate(second.Owner());
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, WorldToScreenPointFollowsTheConventions) {
  const Camera& camera = MakeCamera("MainCamera", {0, 0, -10});
  // Half of a 60 degree vertical view: 10 times tan 30 is about 5.77. The width follows from the
  // aspect, 5.77 times 0.5625, about 3.25.
  const float top = 10.0f * std::tan(30.0f * kDeg2Rad);  // the top edge of the view at depth 10
  const float right = top * 1080.0f / 1920.0f;
  struct Case {
    Vector3 world;
    Vector3 screen;
  } cases[] = {
      {{0, 0, 0}, {540, 960, 10}},           // straight ahead: the centre
      {{right, 0, 0}, {1080, 960, 10}},      // right edge
      {{0, top, 0}, {540, 1920, 10}},        // top edge
      {{-right, -top, 0}, {0, 0, 10}},       // bottom-left corner is the origin
      {{0, 0, 30}, {540, 960, 40}},          // depth in world units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.world));
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
  }
}

TEST_F(CameraTest, TurnedCameraProjectsInItsOwnFrame) {
  // Turned to look along +x: its right is world -z.
  const Camera& camera = MakeCamera("MainCamera", {0, 0, 0}, {0, 90, 0});
  ExpectNear(camera.WorldToScreenPoint({10, 0, 0}), {540, 960, 10});
  const Vector3 toTheRight = camera.WorldToScreenPoint({10, 0, -1});
  EXPECT_GT(toTheRight.x, 540.0f);
  EXPECT_NEAR(toTheRight.y, 960.0f, 1e-2f);
  EXPECT_LT(camera.WorldToScreenPoint({-10, 0, 0}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, ScreenPointToRayAndWorldToScreenPointAreInverse) {
  Screen::SetResolution(1920, 1080);  // a wide screen, so that the aspect matters
  const Camera& camera = MakeCamera("MainCamera", {3, 5, -7}, {20, -35, 10});
  const Vector3 points[] = {{0, 0, 0}, {4, -2, 6}, {-10, 8, 30}};
  for (const Vector3& point : points) {
    SCOPED_TRACE(ToString(point));
    const Vector3 screen = camera.WorldToScreenPoint(point);
    const Ray ray = camera.ScreenPointToRay(screen);
    // The length of the point's projection on the ray. GetPoint gives the point back only if it
    // lies on the ray and the direction has length one.
    const float along = glm::dot(point - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), point);
    EXPECT_NEAR(Vec3::Magnitude(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f) << "starts on the near plane";
  }
  const Ray centre = camera.ScreenPointToRay(Vector2(960, 540));
  ExpectNear(centre.direction, camera.GetTransform().Forward(), 1e-5f);
}

}  // namespace
