#include "movement/Spline.h"

#include "engine/Debug.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "utility/Utils.h"

#include <cmath>
#include <string>

using engine::Vector3;

AF_REGISTER_TYPE(Spline, engine::Component, "Spline");

namespace {
const engine::Color kHandleColor{1.0f, 0.92f, 0.016f, 1.0f};

Vector3 PositionOf(const engine::SceneObject& object) { return object.GetTransform().Position(); }
}  // namespace

std::optional<Vector3> Spline::GetPointOnSpline(float t, bool editor) const {
  const int count = GetNumSplinePoints();
  if (count < 2 || !std::isfinite(t)) return std::nullopt;
  const float s = ModifyT(t, editor || looped);
  const float u = s * static_cast<float>(count - 1 + (looped ? 1 : 0));
  const float lower = std::floor(u);
  // On a control point, or at the end of an open path (where u is clamped).
  if (lower == std::ceil(u)) return std::nullopt;
  // s lies in [0, 1], so the segment starts at most at the last point, and
  // only a looped path gets that far: its closing segment returns to point 0.
  const auto start = static_cast<std::size_t>(lower);
  const std::size_t end = start + 1 < splinePoints.size() ? start + 1 : 0;
  const SplinePoint& from = splinePoints[start];
  const SplinePoint& to = splinePoints[end];
  const engine::SceneObject* p0 = from.GetPointObject();
  const engine::SceneObject* h2 = from.GetHandle2Object();
  const engine::SceneObject* h1 = to.GetHandle1Object();
  const engine::SceneObject* p1 = to.GetPointObject();
  if (!p0 || !h2 || !h1 || !p1) return std::nullopt;
  return CubicLerp(PositionOf(*p0), PositionOf(*h2), PositionOf(*h1), PositionOf(*p1), u - lower);
}

float Spline::ModifyT(float oldT, bool repeat) const {
  const int count = GetNumSplinePoints();
  if (count < 2) return 0.0f;
  const float fraction = oldT / static_cast<float>(count - 1);
  // Floored, so that a negative parameter lands where it would one lap later.
  return repeat ? engine::Repeat(fraction, 1.0f) : engine::Clamp01(fraction);
}

Vector3 Spline::QuadraticLerp(const Vector3& a, const Vector3& b, const Vector3& c, float t) {
  return engine::Vec3::Lerp(engine::Vec3::Lerp(a, b, t), engine::Vec3::Lerp(b, c, t), t);
}

Vector3 Spline::CubicLerp(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) {
  return engine::Vec3::Lerp(QuadraticLerp(a, b, c, t), QuadraticLerp(b, c, d, t), t);
}

float Spline::MapToRange(float input, float inputStart, float inputEnd, float outputStart, float outputEnd) {
  return GameFramework::Utility::Utils::MapToRange(input, inputStart, inputEnd, outputStart, outputEnd);
}

Vector3 Spline::SegmentPoint(const SplinePoint& from, const SplinePoint& to, float t) const {
  return CubicLerp(from.GetPointLocation(), from.GetHandle2Location(), to.GetHandle1Location(), to.GetPointLocation(),
                   t);
}

int Spline::SamplesPerSegment() const {
  const int least = GetNumSplinePoints() - 1;
  if (pointsInDebugSpline < least) return least;
  return pointsInDebugSpline > 100 ? 100 : pointsInDebugSpline;
}

template <class Visit>
void Spline::ForEachSegment(Visit&& visit) const {
  const std::size_t count = splinePoints.size();
  if (count < 2) return;
  for (std::size_t i = 0; i + 1 < count; ++i) visit(splinePoints[i], splinePoints[i + 1]);
  if (looped) visit(splinePoints[count - 1], splinePoints[0]);
}

void Spline::DrawDebugCurve(const DebugLineSink& drawLine) const {
  if (!debug || !drawLine) return;
  const int samples = SamplesPerSegment();
  const float step = 1.0f / static_cast<float>(samples);
  ForEachSegment([&](const SplinePoint& from, const SplinePoint& to) {
    drawLine(from.GetPointLocation(), from.GetHandle2Location(), kHandleColor);
    drawLine(to.GetHandle1Location(), to.GetPointLocation(), kHandleColor);
    float t = 0.0f;
    for (int i = 0; i < samples; ++i) {
      drawLine(SegmentPoint(from, to, t), SegmentPoint(from, to, t + step), engine::Color::Red());
      t += step;
    }
  });
}

void Spline::RefreshLine() {
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line || splinePoints.size() < 2) return;
  linePoints.clear();
  const int samples = SamplesPerSegment();
  const float step = 1.0f / static_cast<float>(samples);
  ForEachSegment([&](const SplinePoint& from, const SplinePoint& to) {
    float t = 0.0f;
    for (int i = 0; i < samples; ++i) {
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
  const std::string index = std::to_string(splinePoints.size());
  instance.SetName("SplinePoint_" + index);
  engine::Transform& transform = instance.GetTransform();
  if (engine::Transform* first = transform.GetChild(0)) first->Owner().SetName("SP" + index + "_Handle1");
  if (engine::Transform* second = transform.GetChild(1)) second->Owner().SetName("SP" + index + "_Handle2");
  transform.SetPosition(location);
  splinePoints.emplace_back(&instance);
}

void Spline::ResetSpline() {
  engine::World& world = Owner().GetWorld();
  for (const SplinePoint& point : splinePoints) {
    if (engine::SceneObject* object = point.GetPointObject()) world.DestroyImmediate(*object);
  }
  splinePoints.clear();
  initialized = false;
  looped = false;
  debug = false;
  OnDebugChanged();
}

void Spline::SetInitialSplinePoints() {
  ResetSpline();
  const Vector3 position = GetTransform().Position();
  AddPoint(position - engine::Vec3::Right);
  AddPoint(position + engine::Vec3::Right);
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
  const std::optional<Vector3> point = GetPointOnSpline(debugObjectInterpolateAmount, true);
  engine::SceneObject* test = debugSplineTest.Get();
  if (point && test) test->GetTransform().SetPosition(*point);
}
