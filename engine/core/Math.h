#pragma once
// Math types of the engine: GLM underneath, 32-bit floats throughout.
// Conventions: y up, z forward, x right (left-handed). Euler angles are in
// degrees and applied in the order z, then x, then y (yaw last), so that
// Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// `current * delta` turns about the object's own axes.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

namespace Vec3 {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
// Unit vector, or zero for a (near) zero vector instead of NaN.
Vector3 Normalized(const Vector3& v);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
// Unsigned angle in degrees.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees from `from` to `to`, positive when AngleAxis(angle, axis)
// turns `from` towards `to`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// With these axes Cross(Right, Up) == Forward.
Vector3 Cross(const Vector3& a, const Vector3& b);
}  // namespace Vec3

namespace Quat {
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation by `degrees` about `axis`; AngleAxis(90, Up) turns Forward into Right.
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
// Normalised linear interpolation, t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Inverse(const Quaternion& q);
// Unit rotation; an all-zero or non-finite quaternion becomes the identity.
Quaternion Sanitized(const Quaternion& q);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
}  // namespace Quat

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);
// Floored remainder: the result has the sign of `m` (Repeat(-0.5, 4) == 3.5).
float Repeat(float v, float m);

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Green() { return {0, 1, 0, 1}; }
  static Color Blue() { return {0, 0, 1, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& a, const Color& b, float t);
};

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Axis-aligned box given by centre and half-size.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  void SetMinMax(const Vector3& min, const Vector3& max);
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const Vector3& point) const;
  // Strict overlap: boxes that only touch faces do not intersect.
  bool Intersects(const Bounds& other) const;
};

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// "(x, y, z)" with two decimals, the engine's text form of vectors in logs.
std::string ToString(const Vector2& v);
std::string ToString(const Vector3& v);
std::string ToString(const Quaternion& q);

}  // namespace engine
