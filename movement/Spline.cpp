/*
 * Builds, samples and draws a curve whose shape is held by scene objects. Points enter through
 * SetSplinePoints or AddSplinePoint, and both resize the segment cache, because sampling indexes
 * points and cache in parallel. GetPointOnSpline uses a cached segment while it is current and
 * otherwise comes to SampleRefreshed here. Drawing and the line renderer bypass the cache and read
 * the objects through SegmentPoint. The authoring calls create and destroy the point objects,
 * while the debug switch makes or removes the test object that EditorUpdate moves.
 */
#include "movement/Spline.h"

#include "engine/core/Debug.h"
#include "engine/editor/Gizmos.h"
#include "engine/scene/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/World.h"
#include "utility/Utils.h"
#include "engine/serialization/FieldDeclaration.h"

#include <cmath>
#include <string>

using engine::Vector3;

AF_REGISTER_TYPE(Spline, engine::Component, "Spline");
AF_REGISTER_FIELDS(Spline, engine::Component);

namespace {
const engine::Color kHandleColor{1.0f, 0.92f, 0.016f, 1.0f};

const engine::Transform* TransformOf(const engine::SceneObject* object) {
  return object ? &object->GetTransform() : nullptr;
}
}  // namespace

void Spline::SetSplinePoints(std::vector<SplinePoint> points) {
  splinePoints = std::move(points);
  // The size comes from the member because the argument has been moved from. The reset is needed
  // even for a list of equal length, since the old segments still hold transforms of the previous
  // points.
  cache.Reset(splinePoints.size());
}

void Spline::AddSplinePoint(const SplinePoint& point) {
  splinePoints.push_back(point);
  // All segments are dropped, not just extended: the one from the former last point led to point 0
  // and now leads to the new point.
  cache.Reset(splinePoints.size());
}

void Spline::SegmentCache::Reset(std::size_t count) {
  // Below two points the list stays empty, which is what GetPointOnSpline tests before it divides
  // by lastIndex. Four points give four segments, lastIndex 3 and pointCount 4.
  segments.assign(count < 2 ? 0 : count, CachedSegment{});
  lastIndex = static_cast<float>(count) - 1.0f;
  pointCount = static_cast<float>(count);
}

// Refreshes in two stages: the objects are looked up only when the release count differs, but
// positions and versions are read on every call. The caller has already excluded control points,
// so s lies strictly between 0 and 1, as At requires.
std::optional<Vector3> Spline::SampleRefreshed(std::size_t index, float s, std::uint64_t releaseCount) const {
  CachedSegment& segment = cache.segments[index];
  if (segment.releaseCount != releaseCount) {
    const SplinePoint& from = splinePoints[index];
    // The remainder closes the loop: with four points, index 3 leads to point 0.
    const SplinePoint& to = splinePoints[(index + 1) % splinePoints.size()];
    // Any of the two points' objects gone leaves the segment without a point.
    segment.valid = from.IsValid() && to.IsValid();
    // Stored for an invalid segment too, so its objects are not looked up again until the count
    // changes.
    segment.releaseCount = releaseCount;
    segment.sources = {TransformOf(from.GetPointObject()), TransformOf(from.GetHandle2Object()),
                       TransformOf(to.GetHandle1Object()), TransformOf(to.GetPointObject())};
  }
  // Must come before the loop below, as sources may hold null pointers for missing objects.
  if (!segment.valid) return std::nullopt;
  std::array<Vector3, 4> points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = segment.sources[i]->Position();
    // Current compares these versions with the transforms' later ones to notice that a point or
    // handle has moved.
    segment.versions[i] = segment.sources[i]->Version();
  }
  const auto lanes = [](const Vector3& v) { return CachedSegment::Lanes{v.x, v.y, v.z, 0.0f}; };
  segment.a = lanes(points[0]);
  segment.b = lanes(points[1]);
  segment.c = lanes(points[2]);
  segment.ab = lanes(points[1] - points[0]);
  segment.bc = lanes(points[2] - points[1]);
  // The fourth control point is needed only in this difference, so it is not stored by itself.
  segment.cd = lanes(points[3] - points[2]);
  return segment.At(s);
}

float Spline::MapToRange(float input, float inputStart, float inputEnd, float outputStart, float outputEnd) {
  return GameFramework::Utility::Utils::MapToRange(input, inputStart, inputEnd, outputStart, outputEnd);
}

// Uses the outgoing handle of the start and the incoming handle of the end. A destroyed object
// counts as the zero vector here, whereas cached sampling returns no point.
Vector3 Spline::SegmentPoint(const SplinePoint& from, const SplinePoint& to, float t) const {
  return CubicLerp(from.GetPointLocation(), from.GetHandle2Location(), to.GetHandle1Location(), to.GetPointLocation(),
                   t);
}

// From two points on this is at least 1, so the callers' step is finite even for a setting of 0.
// With five points, a setting of 0 gives 4 and one of 250 gives 100.
int Spline::SamplesPerSegment() const {
  const int least = GetNumSplinePoints() - 1;
  if (pointsInDebugSpline < least) return least;
  return pointsInDebugSpline > 100 ? 100 : pointsInDebugSpline;
}

template <class Visit>
void Spline::ForEachSegment(Visit&& visit) const {
  const std::size_t count = splinePoints.size();
  // Also keeps count - 1 below from wrapping around on an empty list.
  if (count < 2) return;
  for (std::size_t i = 0; i + 1 < count; ++i) visit(splinePoints[i], splinePoints[i + 1]);
  if (looped) visit(splinePoints[count - 1], splinePoints[0]);
}

void Spline::DrawDebugCurve(const DebugLineSink& drawLine) const {
  if (debug && drawLine) DrawCurve(drawLine);
}

void Spline::OnDrawGizmos(engine::Gizmos& gizmos) {
  DrawCurve([&gizmos](const Vector3& from, const Vector3& to, const engine::Color& color) {
    gizmos.SetColor(color);
    gizmos.DrawLine(from, to);
  });
}

template <class Sink>
void Spline::DrawCurve(Sink&& drawLine) const {
  const int samples = SamplesPerSegment();
  const float step = 1.0f / static_cast<float>(samples);
  ForEachSegment([&](const SplinePoint& from, const SplinePoint& to) {
    drawLine(from.GetPointLocation(), from.GetHandle2Location(), kHandleColor);
    drawLine(to.GetHandle1Location(), to.GetPointLocation(), kHandleColor);
    float t = 0.0f;
    for (int i = 0; i < samples; ++i) {
      // With 4 samples the lines run from 0 to 0.25 and so on up to 1. Rounding in the running sum
      // may carry t + step slightly past 1, which the clamp in CubicLerp absorbs.
      drawLine(SegmentPoint(from, to, t), SegmentPoint(from, to, t + step), engine::Color::Red());
      t += step;
    }
  });
}

void Spline::RefreshLine() {
  engine::LineRenderer* line = lineRenderer.Get();
  // With too few points the renderer keeps the positions it was last given.
  if (!line || splinePoints.size() < 2) return;
  linePoints.clear();
  const int samples = SamplesPerSegment();
  const float step = 1.0f / static_cast<float>(samples);
  ForEachSegment([&](const SplinePoint& from, const SplinePoint& to) {
    float t = 0.0f;
    for (int i = 0; i < samples; ++i) {
      // Each segment gives its start but not its end: 4 samples are taken at 0, 0.25, 0.5 and
      // 0.75, so a point shared by two segments is not pushed twice.
      linePoints.push_back(SegmentPoint(from, to, t));
      t += step;
    }
  });
  line->SetPositions(linePoints);
}

void Spline::Start() {
  if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
}

void Spline::Update() {
  if (showSplineInGame) RefreshLine();
}

void Spline::AddPoint() { AddPoint(GetTransform().Position()); }

void Spline::AddPoint(const Vector3& location) {
  if (debug) engine::Debug::Log("Adding Spline Point at " + engine::ToString(location) + ".");
  const engine::SceneObject* pointTemplate = splinePointTemplate.Get();
  if (!pointTemplate) {
    engine::Debug::LogError("Couldn't add a point to the spline " + Name() + ": it has no spline point template.");
    return;
  }
  engine::InstantiateOptions options;
  options.parent = &GetTransform();
  engine::SceneObject& instance = Owner().GetWorld().Instantiate(*pointTemplate, options);
  // Taken before the point is added, so the number in the name equals the point's index in the
  // path.
  const std::string index = std::to_string(splinePoints.size());
  instance.SetName("SplinePoint_" + index);
  engine::Transform& transform = instance.GetTransform();
  // A template with fewer children is tolerated; the SplinePoint constructor then uses the point
  // itself as both handles.
  if (engine::Transform* first = transform.GetChild(0)) first->Owner().SetName("SP" + index + "_Handle1");
  if (engine::Transform* second = transform.GetChild(1)) second->Owner().SetName("SP" + index + "_Handle2");
  transform.SetPosition(location);
  AddSplinePoint(SplinePoint(&instance));
}

void Spline::ResetSpline() {
  engine::World& world = Owner().GetWorld();
  for (const SplinePoint& point : splinePoints) {
    // Objects must be destroyed while the list still refers to them, before SetSplinePoints
    // empties it.
    if (engine::SceneObject* object = point.GetPointObject()) world.DestroyImmediate(*object);
  }
  SetSplinePoints({});
  initialized = false;
  looped = false;
  debug = false;
  // Acts on the flag just cleared, and so removes the test object as well.
  OnDebugChanged();
}

void Spline::SetInitialSplinePoints() {
  ResetSpline();
  const Vector3 position = GetTransform().Position();
  AddPoint(position - engine::Vec3::Right);
  AddPoint(position + engine::Vec3::Right);
  // Set last because ResetSpline clears it.
  initialized = true;
}

void Spline::SetDebug(bool value) {
  debug = value;
  OnDebugChanged();
}

void Spline::ToggleDebug() { SetDebug(!debug); }

void Spline::OnDebugChanged() {
  engine::World& world = Owner().GetWorld();
  if (!debug) {
    if (engine::SceneObject* test = debugSplineTest.Get()) world.DestroyImmediate(*test);
    // Emptied so that the next switch-on makes a new object, which starts again from parameter 0.
    debugSplineTest.Reset();
    debugObjectInterpolateAmount = 0.0f;
    return;
  }
  // One test object for the debug view, however often it is switched on.
  if (debugSplineTest) return;
  if (const engine::SceneObject* testTemplate = debugSplineTestTemplate.Get()) {
    engine::InstantiateOptions options;
    options.parent = &GetTransform();
    debugSplineTest = world.Instantiate(*testTemplate, options);
  }
}

void Spline::EditorUpdate(float dt) {
  if (!debug) return;
  debugObjectInterpolateAmount += dt;
  // Passing true wraps the parameter even on an open path: with three points, 2.5 becomes 2.5 / 2
  // = 1.25, wraps to 0.25 and lands at 0.5. On an exact control point there is no result and the
  // object stays put for that call.
  const std::optional<Vector3> point = GetPointOnSpline(debugObjectInterpolateAmount, true);
  engine::SceneObject* test = debugSplineTest.Get();
  if (point && test) test->GetTransform().SetPosition(*point);
}

void Spline::DeclareFields(engine::FieldDeclaration<Spline>& fields) {
  fields.Add("initialized", &Spline::initialized);
  fields.Add("looped", &Spline::looped);
  fields.Add("debug", &Spline::debug);
  fields.Add("showSplineInGame", &Spline::showSplineInGame);
  fields.Add("pointsInDebugSpline", &Spline::pointsInDebugSpline).Range(0, 100);
  // Through the setter, which sizes the segment cache to the points.
  fields.Add("splinePoints", &Spline::GetPathPoints, &Spline::SetSplinePoints);
  fields.Add("splinePointTemplate", &Spline::splinePointTemplate);
  fields.Add("debugSplineTestTemplate", &Spline::debugSplineTestTemplate);
  fields.Add("debugSplineTest", &Spline::debugSplineTest);
  fields.Add("debugObjectInterpolateAmount", &Spline::debugObjectInterpolateAmount);
}
