#pragma once
// A path of cubic Bezier segments through an ordered list of control points,
// optionally closed into a loop. The curve is always evaluated from the
// current world positions of the point and handle objects, so designers shape
// it by moving objects. The path parameter t counts segments: on an open path
// t = 1.5 is the middle of the segment from point 1 to point 2.

#include "engine/Component.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "movement/SplinePoint.h"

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
  std::vector<SplinePoint> splinePoints;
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
  static engine::Vector3 QuadraticLerp(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                       float t);
  engine::Vector3 SegmentPoint(const SplinePoint& from, const SplinePoint& to, float t) const;
  int SamplesPerSegment() const;
  // Visits every segment in path order, the closing one on a loop.
  template <class Visit>
  void ForEachSegment(Visit&& visit) const;
  void RefreshLine();

  engine::Ref<engine::SceneObject> debugSplineTest;
  float debugObjectInterpolateAmount = 0.0f;
  std::vector<engine::Vector3> linePoints;  // reused every frame
};
