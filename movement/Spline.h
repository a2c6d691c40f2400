#pragma once
// A path of cubic Bezier segments through an ordered list of control points,
// optionally closed into a loop. The curve is always evaluated from the
// current world positions of the point and handle objects, so designers shape
// it by moving objects. The path parameter t counts segments: on an open path
// t = 1.5 is the middle of the segment from point 1 to point 2.

#include "engine/editor/GizmoDrawer.h"
#include "engine/scene/Component.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "movement/SplinePoint.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Spline : public engine::Component, public engine::GizmoDrawer {
 public:
  static void DeclareFields(engine::FieldDeclaration<Spline>& fields);
  // Receives the debug drawing: one coloured line between two world points.
  using DebugLineSink = std::function<void(const engine::Vector3&, const engine::Vector3&, const engine::Color&)>;

  bool initialized = false;
  bool looped = false;
  bool debug = false;
  bool showSplineInGame = false;
  int pointsInDebugSpline = 100;  // samples per drawn segment; editor range 0 to 100
  engine::Ref<engine::SceneObject> splinePointTemplate;      // needs two children, the handles
  engine::Ref<engine::SceneObject> debugSplineTestTemplate;
  // Found on this object when first enabled, unless set before.
  engine::Ref<engine::LineRenderer> lineRenderer;

  // --- evaluation ----------------------------------------------------------
  // No point with fewer than two points, for a parameter that falls exactly
  // on a control point, or at and past the end of an open path. A looped path
  // (or `editor`) wraps t with the floored remainder, negative t included.
  std::optional<engine::Vector3> GetPointOnSpline(float t, bool editor) const;
  int GetNumSplinePoints() const { return static_cast<int>(splinePoints.size()); }
  // Level data: the control points in path order.
  void SetSplinePoints(std::vector<SplinePoint> points);
  void AddSplinePoint(const SplinePoint& point);
  bool Looped() const { return looped; }
  void SetLooped(bool value) { looped = value; }
  // t in segments to a fraction of the path: wrapped into [0, 1) or clamped to [0, 1].
  float ModifyT(float oldT, bool repeat) const;
  // De Casteljau evaluation, t clamped to [0, 1] at every interpolation.
  static engine::Vector3 CubicLerp(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                   const engine::Vector3& d, float t);
  // The framework's range mapping (Utils::MapToRange), offered to spline users.
  static float MapToRange(float input, float inputStart, float inputEnd, float outputStart, float outputEnd);

  // --- authoring (editor tooling) -----------------------------------------
  void SetInitialSplinePoints();
  void ResetSpline();
  void AddPoint();
  void AddPoint(const engine::Vector3& location);
  const std::vector<SplinePoint>& GetPathPoints() const { return splinePoints; }
  bool IsInitialized() const { return initialized; }
  bool IsDebugging() const { return debug; }
  void SetDebug(bool value);
  void ToggleDebug();
  // With the debug view on, makes the test object (once); off, destroys it.
  void OnDebugChanged();
  int GetPointsInDebugSpline() const { return pointsInDebugSpline; }
  void SetPointsInDebugSpline(int points) { pointsInDebugSpline = points; }
  // Runs the test object along the curve at one segment per second while the
  // debug view is on. Only editor tooling calls it; the game never does.
  void EditorUpdate(float dt);
  engine::SceneObject* DebugSplineTest() const { return debugSplineTest.Get(); }
  bool ShowInGame() const { return showSplineInGame; }
  void SetShowInGame(bool value) { showSplineInGame = value; }
  // The debug curve: a yellow line along each handle and red lines along
  // every segment, the closing one included on a loop.
  void DrawDebugCurve(const DebugLineSink& drawLine) const;
  // The editor view always shows the debug curve, debug view or not.
  void OnDrawGizmos(engine::Gizmos& gizmos) override;

  void Start() override;
  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  // One segment of the curve as last read: its first three control points
  // and the differences between neighbours, which are all of de Casteljau's
  // first interpolations that do not depend on the parameter.
  struct CachedSegment {
    // x, y, z and an unused lane, so that each interpolation is one vector
    // operation (the compiler does not combine GLM's per-component ones).
    using Lanes = float __attribute__((vector_size(16)));
    Lanes a{}, b{}, c{};
    Lanes ab{}, bc{}, cd{};
    // P and H2 of the start, H1 and P of the end; non-owning, valid while
    // `releaseCount` is the world's.
    std::array<const engine::Transform*, 4> sources{};
    std::array<std::uint32_t, 4> versions{};
    std::uint64_t releaseCount = ~std::uint64_t{0};  // the world's when resolved; never at first
    bool valid = false;
    // True while the positions are those of the objects now.
    bool Current(std::uint64_t worldReleaseCount) const;
    // CubicLerp(a, b, c, d, s) for s in (0, 1), where its clamps change nothing.
    engine::Vector3 At(float s) const;
  };
  // Sampling runs many times a frame for many movers: positions are read
  // again only when a transform reports a change, and the objects are looked
  // up again only after something in the world was destroyed.
  class SegmentCache {
   public:
    SegmentCache() = default;
    // A copied spline has copied points: nothing of the original's cache applies.
    SegmentCache(const SegmentCache& other)
        : segments(other.segments.size()), lastIndex(other.lastIndex), pointCount(other.pointCount) {}
    SegmentCache& operator=(const SegmentCache&) = delete;
    void Reset(std::size_t count);
    // One per point from two points on: segment i ends at point i + 1, the
    // last one (used only on a loop) at point 0.
    std::vector<CachedSegment> segments;
    float lastIndex = 0.0f;  // N - 1 and N as floats, the divisor and the loop's segment count
    float pointCount = 0.0f;
  };

  // The segment starting at point `index` read again, then sampled at s; none
  // when one of its points' objects is gone. Out of line and returning the
  // sample, so that the common path keeps nothing across a call.
  [[gnu::cold]] std::optional<engine::Vector3> SampleRefreshed(std::size_t index, float s,
                                                               std::uint64_t releaseCount) const;
  // oldT over `lastIndex`, wrapped (floored) or clamped: ModifyT with its divisor at hand.
  static float Fraction(float oldT, float lastIndex, bool repeat) {
    const float fraction = oldT / lastIndex;
    return repeat ? Wrap01(fraction) : Clamped01(fraction);
  }
  static float Clamped01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
  // engine::Repeat(v, 1), the floored remainder, without its division and library call.
  static float Wrap01(float v);
  static engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return a + (b - a) * Clamped01(t);
  }
  static engine::Vector3 Quadratic(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                   float t) {
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
  }
  engine::Vector3 SegmentPoint(const SplinePoint& from, const SplinePoint& to, float t) const;
  int SamplesPerSegment() const;
  // Visits every segment in path order, the closing one on a loop.
  template <class Visit>
  void ForEachSegment(Visit&& visit) const;
  void RefreshLine();
  template <class Sink>
  void DrawCurve(Sink&& drawLine) const;

  std::vector<SplinePoint> splinePoints;
  mutable SegmentCache cache;  // parallel to splinePoints
  engine::Ref<engine::SceneObject> debugSplineTest;
  float debugObjectInterpolateAmount = 0.0f;
  std::vector<engine::Vector3> linePoints;  // reused every frame
};

// Sampling is the hot path of spline movement, so it is inline.

inline float Spline::Wrap01(float v) {
  // From 2^23 on every float is a whole number.
  if (!(std::abs(v) < 8388608.0f)) return 0.0f;
  float whole = static_cast<float>(static_cast<std::int32_t>(v));
  if (whole > v) whole -= 1.0f;
  return v - whole;
}

inline float Spline::ModifyT(float oldT, bool repeat) const {
  const int count = GetNumSplinePoints();
  if (count < 2) return 0.0f;
  // Floored, so that a negative parameter lands where it would one lap later.
  return Fraction(oldT, static_cast<float>(count - 1), repeat);
}

inline engine::Vector3 Spline::CubicLerp(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                         const engine::Vector3& d, float t) {
  return Lerp(Quadratic(a, b, c, t), Quadratic(b, c, d, t), t);
}

inline engine::Vector3 Spline::CachedSegment::At(float s) const {
  // The same operations in the same order as CubicLerp, so the same result.
  const Lanes t = {s, s, s, s};
  const Lanes l0 = a + ab * t;
  const Lanes l1 = b + bc * t;
  const Lanes l2 = c + cd * t;
  const Lanes q0 = l0 + (l1 - l0) * t;
  const Lanes q1 = l1 + (l2 - l1) * t;
  const Lanes point = q0 + (q1 - q0) * t;
  return {point[0], point[1], point[2]};
}

inline bool Spline::CachedSegment::Current(std::uint64_t worldReleaseCount) const {
  return releaseCount == worldReleaseCount && valid && sources[0]->Version() == versions[0] &&
         sources[1]->Version() == versions[1] && sources[2]->Version() == versions[2] &&
         sources[3]->Version() == versions[3];
}

inline std::optional<engine::Vector3> Spline::GetPointOnSpline(float t, bool editor) const {
  // Fewer than two points have no segments.
  if (cache.segments.empty() || !std::isfinite(t)) return std::nullopt;
  const float s = Fraction(t, cache.lastIndex, editor || looped);
  const float u = s * (looped ? cache.pointCount : cache.lastIndex);
  // u lies in [0, N], so truncation is the floor.
  const auto start = static_cast<std::int32_t>(u);
  const float lower = static_cast<float>(start);
  // On a control point, or at the end of an open path (where u is clamped).
  // Otherwise u < N, and only a looped path reaches the closing segment.
  if (lower == u) return std::nullopt;
  const auto index = static_cast<std::size_t>(start);
  const std::uint64_t releaseCount = Owner().GetWorld().ReleaseCount();
  const CachedSegment& segment = cache.segments[index];
  if (!segment.Current(releaseCount)) return SampleRefreshed(index, u - lower, releaseCount);
  return segment.At(u - lower);
}
