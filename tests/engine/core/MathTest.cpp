/*
 * Pins down the conventions of the vector, quaternion and bounds helpers: handedness, order of
 * rotation, angle ranges and behaviour on degenerate input. Results are compared within a
 * tolerance, except where an exact value such as the identity is promised.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathTest, AxesAreLeftHandedWithYUpAndZForward) {
  ExpectNear(Vec3::Cross(Vec3::Right, Vec3::Up), Vec3::Forward);
  ExpectNear(Quat::AngleAxis(90, Vec3::Up) * Vec3::Forward, Vec3::Right);
  ExpectNear(Quat::AngleAxis(90, Vec3::Right) * Vec3::Forward, Vec3::Down);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward, Vec3::Right, Vec3::Up), 90.0f, 1e-3f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward, Vec3::Left, Vec3::Up), -90.0f, 1e-3f);
}

TEST(MathTest, CurrentTimesDeltaTurnsAboutOwnAxes) {
  const Quaternion yawed = Quat::Euler(0, 90, 0);
  // The right factor acts first: the pitch takes forward to down and up to forward. The yaw then
  // leaves down alone and turns forward to right.
  const Quaternion pitchedLocally = yawed * Quat::AngleAxis(90, Vec3::Right);
  ExpectNear(pitchedLocally * Vec3::Forward, Vec3::Down);
  ExpectNear(pitchedLocally * Vec3::Up, Vec3::Right);
}

TEST(MathTest, EulerRoundTrip) {
  // The angles lie in 0 to 360, so 330 has to come back as 330 and not as -30.
  for (const Vector3 degrees : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 0, 300}, Vector3{330, 100, 5}}) {
    ExpectNear(Quat::EulerAngles(Quat::Euler(degrees)), degrees, 1e-2f);
  }
}

TEST(MathTest, LookRotationAlignsForwardAndUp) {
  const Quaternion q = Quat::LookRotation({1, 0, 1}, Vec3::Up);
  ExpectNear(q * Vec3::Forward, Vec3::Normalized({1, 0, 1}));
  ExpectNear(q * Vec3::Up, Vec3::Up);
  // Forward and up are parallel here, so up cannot settle the roll; only the forward direction is
  // checked.
  const Quaternion straightUp = Quat::LookRotation(Vec3::Up, Vec3::Up);
  ExpectNear(straightUp * Vec3::Forward, Vec3::Up);
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero), Quat::Identity);
}

TEST(MathTest, DegenerateRotationsBecomeIdentityOrUnit) {
  EXPECT_EQ(Quat::Sanitized(Quaternion(0, 0, 0, 0)), Quat::Identity);
  const Quaternion scaled = Quat::Sanitized(Quaternion(2, 0, 0, 0));
  EXPECT_NEAR(glm::length(scaled), 1.0f, 1e-6f);
}

TEST(MathTest, NlerpTakesTheShortWay) {
  const Quaternion a = Quat::Euler(0, 10, 0);
  const Quaternion b = -Quat::Euler(0, 30, 0);  // same rotation, opposite hemisphere
  // A plain blend of opposite signs would nearly cancel out; the short way gives the midpoint of
  // 10 and 30 degrees.
  EXPECT_NEAR(Quat::EulerAngles(Quat::Lerp(a, b, 0.5f)).y, 20.0f, 1e-2f);
}

TEST(MathTest, BoundsGrowAndStrictOverlap) {
  // The arguments are centre and half size, so this box runs from -1 to 1 on each axis.
  Bounds b{{0, 0, 0}, {1, 1, 1}};
  b.Encapsulate(Vector3{3, 0, 0});
  ExpectNear(b.Min(), {-1, -1, -1});
  ExpectNear(b.Max(), {3, 1, 1});
  ExpectNear(b.Size(), {4, 2, 2});
  // Starts at x = 5 - 2 = 3, exactly where b ends, and a shared face does not count. Centre 4.9
  // starts at 2.9 and overlaps.
  const Bounds touching{{5, 0, 0}, {2, 1, 1}};
  EXPECT_FALSE(b.Intersects(touching));
  EXPECT_TRUE(b.Intersects(Bounds{{4.9f, 0, 0}, {2, 1, 1}}));
}

TEST(MathTest, TextFormAndFlooredRepeat) {
  EXPECT_EQ(ToString(Vector3{1, -2.5f, 0.126f}), "(1.00, -2.50, 0.13)");
  // Floored, not truncated: -0.5 lies in the period from -4 to 0, so 4 is added.
  EXPECT_FLOAT_EQ(Repeat(-0.5f, 4.0f), 3.5f);
  EXPECT_FLOAT_EQ(Repeat(4.5f, 4.0f), 0.5f);
}

}  // namespace
