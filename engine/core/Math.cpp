/*
 * Implements the vector, rotation, scalar and box helpers as free functions over GLM that keep no
 * state between calls. Angles enter and leave in degrees and become radians only around the
 * trigonometric calls. Degenerate input gets a defined result where a division or arc function
 * would otherwise yield NaN: Vec3::Normalized returns exact zero, which the rotation builders test
 * for, and the quaternion blends, LookRotation and FromToRotation finish in Quat::Sanitized.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace Vec3 {
float Magnitude(const Vector3& v) { return glm::length(v); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

Vector3 Normalized(const Vector3& v) {
  const float length = glm::length(v);
  // The fallback must be exactly Zero, since AngleAxis, LookRotation and FromToRotation compare
  // with it to detect a missing direction.
  return length > kEpsilon ? v / length : Zero;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  // Returning the target itself prevents overshoot and lets callers compare for arrival; the
  // second test keeps the division below away from zero.
  if (distance <= maxDelta || distance < kEpsilon) return target;
  return current + delta / distance * maxDelta;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  const float sqr = glm::dot(normal, normal);
  // The squared length is compared with the squared epsilon. Dividing by it below means the normal
  // need not be unit length.
  if (sqr < kEpsilon * kEpsilon) return v;
  return v - normal * (glm::dot(v, normal) / sqr);
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, hence
  // the clamp.
  return std::acos(Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // A zero triple product counts as positive, so exactly opposite vectors give +180.
  const float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
  return Angle(from, to) * sign;
}

Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = Vec3::Normalized(axis);
  if (unit == Vec3::Zero) return Identity;
  return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::Up) * AngleAxis(x, Vec3::Right) * AngleAxis(z, Vec3::Forward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

namespace {
float Wrap360(float degrees) {
  const float wrapped = Repeat(degrees, 360.0f);
  // A tiny negative angle such as -1e-9 becomes 360 after rounding in Repeat; folding it to 0
  // keeps the range half-open.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
  // m[col][row] of R = Ry(y) * Rx(x) * Rz(z).
  const glm::mat3 m = glm::mat3_cast(Sanitized(q));
  // The y component of the rotated forward axis is -sin(x), so pitch comes from this one element.
  const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With pitch at about 90 degrees either way, yaw and roll turn about the same axis and cannot
    // be separated. Roll stays 0 and yaw takes the whole turn, read from the rotated right axis
    // (cos y, 0, -sin y).
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Vec3::Normalized(forward);
  if (f == Vec3::Zero) return Identity;
  Vector3 r = Vec3::Normalized(glm::cross(up, f));
  if (r == Vec3::Zero) {
    // Up parallel to forward: any right vector perpendicular to forward will do.
    r = Vec3::Normalized(glm::cross(std::abs(f.y) < 0.9f ? Vec3::Up : Vec3::Forward, f));
  }
  // Up is rebuilt from two perpendicular unit vectors, so the matrix is orthonormal even when the
  // given up was tilted.
  const Vector3 u = glm::cross(f, r);
  return Sanitized(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  const float clamped = Clamp01(t);
  // q and -q are the same rotation; flipping the sign on a negative dot makes the blend take the
  // shorter arc.
  const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
  return Sanitized(a * (1.0f - clamped) + target * clamped);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return Sanitized(glm::slerp(a, b, Clamp01(t)));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Sanitized(const Quaternion& q) {
  const float sqr = glm::dot(q, q);
  // The negated comparison also catches NaN, which fails every ordering test.
  if (!(sqr > 1e-12f) || !std::isfinite(sqr)) return Identity;
  return q / std::sqrt(sqr);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // The absolute value treats q and -q as equal. Dots this close to 1 are snapped to 0, so angles
  // below roughly 0.16 degrees read as none, and RotateTowards then returns its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= 0.0f) return to;
  // The step becomes a fraction of the arc: 30 degrees of a 90 degree gap gives t = 1/3. A
  // negative step is clamped to 0 by Slerp and leaves the rotation at its start.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Vec3::Normalized(from);
  const Vector3 b = Vec3::Normalized(to);
  if (a == Vec3::Zero || b == Vec3::Zero) return Identity;
  return Sanitized(glm::rotation(a, b));
}
}  // namespace Quat

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Descending ranges work too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
  // The tolerance is absolute (1e-6) for values up to 1 and relative above, so near 1000 it is
  // about 0.001.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

float Repeat(float v, float m) { return m == 0.0f ? 0.0f : v - std::floor(v / m) * m; }

Color Color::Lerp(const Color& a, const Color& b, float t) {
  const float c = Clamp01(t);
  return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c, a.a + (b.a - a.a) * c};
}

bool Rect::Contains(const Vector2& p) const {
  // The far edges are excluded, so a point on the border of two adjoining rectangles belongs to
  // only one.
  return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  extents = (max - min) * 0.5f;
  // Uses the extents just computed, so the order of these two lines matters.
  center = min + extents;
}

// A default box is a point at the origin, so growing one keeps the origin inside; start from the
// first point instead.
void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  // Faces count as inside here, unlike in Intersects.
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 aMin = Min(), aMax = Max(), bMin = o.Min(), bMax = o.Max();
  return aMin.x < bMax.x && aMax.x > bMin.x && aMin.y < bMax.y && aMax.y > bMin.y && aMin.z < bMax.z &&
         aMax.z > bMin.z;
}

std::string ToString(const Vector2& v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", v.x, v.y);
  return buffer;
}

std::string ToString(const Vector3& v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buffer;
}

std::string ToString(const Quaternion& q) {
  char buffer[128];
  // Prints w last although the constructor takes it first: the identity reads (0.00000, 0.00000,
  // 0.00000, 1.00000).
  std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
  return buffer;
}

}  // namespace engine
