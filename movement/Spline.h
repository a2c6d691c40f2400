#pragma once
// A path of cubic Bezier segments through an ordered list of control points,
// optionally closed into a loop. The curve is always evaluated from the
// current world positions of the point and handle objects, so designers shape
// it by moving objects. The path parameter t counts segments: on an open path
// t = 1.5 is the middle of the segment from point 1 to point 2.

#include "engine/Component.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "movement/SplinePoint.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Spline : public engine::Component {
 public:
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

  void Start() override;
  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  // The world positions of one point and its handles, as last read.
  struct CachedPoint {
    const engine::Transform* point = nullptr;  // non-owning; valid while `releaseCount` is the world's
    const engine::Transform* handle1 = nullptr;
    const engine::Transform* handle2 = nullptr;
    std::uint32_t pointVersion = 0, handle1Version = 0, handle2Version = 0;
    engine::Vector3 p{0.0f}, h1{0.0f}, h2{0.0f};
    std::uint64_t releaseCount = ~std::uint64_t{0};  // the world's when resolved; never at first
    bool valid = false;
  };
  // Sampling runs many times a frame for many movers: the positions are read
  // again only when a transform reports a change, and the objects are looked
  // up again only after something in the world was destroyed.
  class PointCache {
   public:
    PointCache() = default;
    // A copied spline has copied points: nothing of the original's cache applies.
    PointCache(const PointCache& other) : points(other.points.size()) {}
    PointCache& operator=(const PointCache&) = delete;
    void Reset(std::size_t count) { points.assign(count, CachedPoint{}); }
    std::vector<CachedPoint> points;
  };

  // The cached positions of point `index`, read again where a transform
  // changed; none when one of its objects is gone.
  const CachedPoint* Fresh(std::size_t index, std::uint64_t releaseCount) const;
  [[gnu::cold]] const CachedPoint* Refresh(std::size_t index, std::uint64_t releaseCount) const;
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

  std::vector<SplinePoint> splinePoints;
  mutable PointCache cache;  // parallel to splinePoints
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
  const float fraction = oldT / static_cast<float>(count - 1);
  // Floored, so that a negative parameter lands where it would one lap later.
  return repeat ? Wrap01(fraction) : Clamped01(fraction);
}

inline engine::Vector3 Spline::CubicLerp(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                         const engine::Vector3& d, float t) {
  return Lerp(Quadratic(a, b, c, t), Quadratic(b, c, d, t), t);
}

inline const Spline::CachedPoint* Spline::Fresh(std::size_t index, std::uint64_t releaseCount) const {
  const CachedPoint& cached = cache.points[index];
  if (cached.valid && cached.releaseCount == releaseCount && cached.point->Version() == cached.pointVersion &&
      cached.handle1->Version() == cached.handle1Version && cached.handle2->Version() == cached.handle2Version) {
    return &cached;
  }
  return Refresh(index, releaseCount);
}

inline std::optional<engine::Vector3> Spline::GetPointOnSpline(float t, bool editor) const {
  const int count = GetNumSplinePoints();
  if (count < 2 || !std::isfinite(t)) return std::nullopt;
  const float s = ModifyT(t, editor || looped);
  const float u = s * static_cast<float>(count - 1 + (looped ? 1 : 0));
  // u >= 0, so truncation is the floor.
  const auto start = static_cast<std::size_t>(u);
  const float lower = static_cast<float>(start);
  // On a control point, or at the end of an open path (where u is clamped).
  if (lower == u) return std::nullopt;
  // s lies in [0, 1], so the segment starts at most at the last point, and
  // only a looped path gets that far: its closing segment returns to point 0.
  const std::size_t end = start + 1 < splinePoints.size() ? start + 1 : 0;
  const std::uint64_t releaseCount = Owner().GetWorld().ReleaseCount();
  const CachedPoint* from = Fresh(start, releaseCount);
  const CachedPoint* to = Fresh(end, releaseCount);
  if (!from || !to) return std::nullopt;
  return CubicLerp(from->p, from->h2, to->h1, to->p, u - lower);
}
