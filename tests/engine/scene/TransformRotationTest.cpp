/*
 * Writes unusable and overlong quaternions to a root and to its child, through both the world and
 * the local setter, and checks what is stored. All-zero and not-finite input must turn into the
 * identity, and scaled input must come back at unit length with its direction kept.
 */
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// A transform never holds a rotation that is not a unit quaternion, so a stale
// all-zero rotation written by gameplay code cannot corrupt an object.
TEST(TransformRotationTest, RotationsAreStoredAsUnitQuaternions) {
  World world;
  SceneObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetRotation(Quat::Euler(0, 40, 0));
  SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Quaternion yaw = Quat::Euler(0, 25, 0);
  struct Case {
    const char* what;
    Quaternion written;
    Quaternion expected;
  };
  const Case cases[] = {
      {"all zeros", Quaternion(0, 0, 0, 0), Quat::Identity},
      {"not finite", Quaternion(nan, 0, 0, 0), Quat::Identity},
      {"scaled", yaw * 3.0f, yaw},
  };
  // The root goes first, so by the time the child is written its parent already holds the expected
  // rotation. In the scaled case that is a yaw of 25 degrees, so writing the same world yaw to the
  // child leaves it with no local turn.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (SceneObject* object : {&parent, &child}) {
      Transform& transform = object->GetTransform();
      transform.SetRotation(c.written);
      // Length is checked on the stored local value, because the angle to the expected rotation
      // alone need not reveal a wrong scale.
      EXPECT_NEAR(glm::length(transform.LocalRotation()), 1.0f, 1e-6f);
      EXPECT_NEAR(Quat::Angle(transform.Rotation(), c.expected), 0.0f, 1e-3f) << object->Name();
      // The local setter is a separate way in, so it gets the same bad input and must clean it up
      // too.
      transform.SetLocalRotation(c.written);
      EXPECT_NEAR(Quat::Angle(transform.LocalRotation(), c.expected), 0.0f, 1e-3f) << object->Name();
    }
  }
}

}  // namespace
