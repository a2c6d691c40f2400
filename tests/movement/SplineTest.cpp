/*
 * Checks how a Spline turns a parameter into a point on a chain of cubic Bezier segments, and how
 * it is drawn, authored, copied and saved. Control points are scene objects with two handle
 * children, so the tests build them in a World; several compare samples with Segment, which
 * evaluates one segment straight from the same objects. An open spline of n points covers
 * parameters 0 to n - 1, one segment per unit. A looped one fits n segments, the closing one
 * included, into that same span and repeats it. A parameter exactly on a control point gives no
 * point.
 */
#include "movement/Spline.h"

#include "engine/core/Debug.h"
#include "engine/editor/GizmoPass.h"
#include "engine/editor/GizmoRecorder.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/serialization/SceneReader.h"
#include "engine/serialization/SceneWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The ASSERT leaves only this helper, not the calling test, but it keeps an empty optional from
// being dereferenced.
void ExpectNear(const std::optional<Vector3>& actual, const Vector3& expected) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(Vec3::Distance(*actual, expected), 0.0f, 1e-4f) << ToString(*actual) << " vs " << ToString(expected);
}

class SplineTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::Clear(); }

  // A control point at p whose handles sit at p - side and p + side.
  void AddPoint(const Vector3& p, const Vector3& side) {
    SceneObject& point = world.CreateObject("Point", &spline.GetTransform());
    world.CreateObject("H1", &point.GetTransform());
    world.CreateObject("H2", &point.GetTransform());
    // The point has to be moved before its handles: as its children they would be carried along by
    // a later move and lose the world positions set here. Child 0 serves as handle 1 and child 1
    // as handle 2, so the creation order matters.
    point.GetTransform().SetPosition(p);
    point.GetTransform().GetChild(0)->SetPosition(p - side);
    point.GetTransform().GetChild(1)->SetPosition(p + side);
    spline.AddSplinePoint(SplinePoint(&point));
  }

  // Three points on a triangle, handles along x.
  void AddTriangle() {
    AddPoint({0, 0, 0}, {1, 0, 0});
    AddPoint({4, 0, 4}, {1, 0, 0});
    AddPoint({8, 0, 0}, {0, 0, 1});
  }

  // A segment is shaped by the second handle of its start point and the first handle of its end
  // point. For the closing segment of a loop, pass the last index and 0.
  Vector3 Segment(int from, int to, float s) const {
    const SplinePoint& a = spline.GetPathPoints()[static_cast<std::size_t>(from)];
    const SplinePoint& b = spline.GetPathPoints()[static_cast<std::size_t>(to)];
    return Spline::CubicLerp(a.GetPointLocation(), a.GetHandle2Location(), b.GetHandle1Location(),
                             b.GetPointLocation(), s);
  }

  World world;
  SceneObject& splineObject = world.CreateObject("Spline");
  Spline& spline = splineObject.AddComponent<Spline>();
};

TEST_F(SplineTest, MiddleOfTheSingleSegmentIsTheBezierMidpoint) {
  AddPoint({0, 0, 0}, {0, 0, 2});
  AddPoint({6, 3, 0}, {2, 0, 0});
  const SplinePoint& a = spline.GetPathPoints()[0];
  const SplinePoint& b = spline.GetPathPoints()[1];
  // At parameter 0.5 the Bezier weights are 1, 3, 3 and 1 over 8. With the inner handles at (0, 0,
  // 2) and (4, 3, 0) this gives (2.25, 1.5, 0.75).
  const Vector3 expected = (a.GetPointLocation() + 3.0f * a.GetHandle2Location() + 3.0f * b.GetHandle1Location() +
                            b.GetPointLocation()) /
                           8.0f;
  ExpectNear(spline.GetPointOnSpline(0.5f, false), expected);
  EXPECT_FALSE(spline.GetPointOnSpline(0.0f, false));
}

struct SampleCase {
  const char* name;
  bool looped;
  bool editor;
  float t;
  // Expected segment and local parameter; from < 0 means no point.
  int from, to;
  float s;
};

class SplineSampleTest : public SplineTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SplineSampleTest, SamplesTheWorkedPoints) {
  const SampleCase c = GetParam();
  AddTriangle();
  spline.looped = c.looped;
  const std::optional<Vector3> point = spline.GetPointOnSpline(c.t, c.editor);
  // No point is expected on a control point, past an open end, or for NaN. The negative open case
  // belongs to the first group, because it is clamped to 0.
  if (c.from < 0) {
    EXPECT_FALSE(point.has_value());
  } else {
    ExpectNear(point, Segment(c.from, c.to, c.s));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, SplineSampleTest,
    ::testing::Values(SampleCase{"OpenMiddleOfSecondSegment", false, false, 1.5f, 1, 2, 0.5f},
                      SampleCase{"OpenOnAControlPoint", false, false, 1.0f, -1, -1, 0},
                      SampleCase{"OpenAtTheEnd", false, false, 2.0f, -1, -1, 0},
                      SampleCase{"OpenPastTheEnd", false, false, 7.3f, -1, -1, 0},
                      SampleCase{"OpenNegativeIsClamped", false, false, -0.5f, -1, -1, 0},
                      SampleCase{"OpenInEditorWraps", false, true, 2.5f, 0, 1, 0.5f},
                      SampleCase{"LoopedClosingSegment", true, false, 1.5f, 2, 0, 0.25f},
                      SampleCase{"LoopedOneLapLater", true, false, 3.5f, 2, 0, 0.25f},
                      SampleCase{"LoopedNegative", true, false, -0.5f, 2, 0, 0.25f},
                      SampleCase{"LoopedNegativeFirstSegment", true, false, -1.8f, 0, 1, 0.3f},
                      SampleCase{"LoopedManyLapsBack", true, false, -20.5f, 2, 0, 0.25f},
                      SampleCase{"NotANumber", true, false, NAN, -1, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineTest, SamplesEqualTheSegmentsCubicLerpExactly) {
  AddTriangle();
  spline.looped = true;
  for (int i = 1; i < 300; ++i) {
    // Covers about a lap and a half below zero and three laps above it.
    const float t = -3.0f + static_cast<float>(i) * 0.0307f;
    const std::optional<Vector3> point = spline.GetPointOnSpline(t, false);
    // floor, unlike truncation, keeps the wrapped part between 0 and 1 for negative t too. The
    // comparison below is exact, so this arithmetic has to round just as the spline's own does.
    const float u = (t / 2.0f - std::floor(t / 2.0f)) * 3.0f;
    const int from = static_cast<int>(u);
    // A whole u is a control point, where the optional would be empty.
    if (static_cast<float>(from) == u) continue;
    ASSERT_TRUE(point.has_value()) << t;
    EXPECT_EQ(*point, Segment(from, (from + 1) % 3, u - static_cast<float>(from))) << t;
  }
}

TEST_F(SplineTest, FewerThanTwoPointsOrAMissingObjectGiveNoPoint) {
  AddPoint({0, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(spline.GetPointOnSpline(0.5f, true));
  AddPoint({4, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(spline.GetPointOnSpline(0.5f, false));
  // This handle shapes the only segment, so losing it is enough to leave nothing to sample,
  // although both point objects still exist.
  world.DestroyImmediate(*spline.GetPathPoints()[1].GetHandle1Object());
  EXPECT_FALSE(spline.GetPointOnSpline(0.5f, false));
}

TEST_F(SplineTest, CurveFollowsMovedPointObjectsAtOnce) {
  AddPoint({0, 0, 0}, {1, 0, 0});
  AddPoint({4, 0, 0}, {1, 0, 0});
  ExpectNear(spline.GetPointOnSpline(0.5f, false), {2, 0, 0});
  // A sample has been taken before each move, so a curve kept from the old positions would fail
  // the next check.
  splineObject.GetTransform().SetPosition({0, 0, 10});
  ExpectNear(spline.GetPointOnSpline(0.5f, false), {2, 0, 10});
  spline.GetPathPoints()[1].GetHandle1Object()->GetTransform().SetPosition({3, 8, 10});
  // The handle weighs 3/8 at the midpoint, so raising it by 8 lifts the curve by 3.
  ExpectNear(spline.GetPointOnSpline(0.5f, false), {2, 3, 10});
}

TEST_F(SplineTest, CopiedSplineFollowsItsOwnPoints) {
  AddPoint({0, 0, 0}, {1, 0, 0});
  AddPoint({4, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(spline.GetPointOnSpline(0.5f, false));
  // The original has been sampled by now, and nothing it derived from its own points may carry
  // over: the copy must read its own children, which lie 5 higher.
  SceneObject& copy = world.Instantiate(splineObject, Vector3(0, 5, 0), Quat::Identity);
  const Spline* copied = copy.GetComponent<Spline>();
  ASSERT_NE(copied, nullptr);
  ExpectNear(copied->GetPointOnSpline(0.5f, false), {2, 5, 0});
  ExpectNear(spline.GetPointOnSpline(0.5f, false), {2, 0, 0});
}

TEST_F(SplineTest, PointObjectWithoutHandlesServesAsItsOwnHandles) {
  SceneObject& bare = world.CreateObject("Bare");
  bare.GetTransform().SetPosition({2, 0, 0});
  // The object has no children, so both handles fall back to it, with one warning for the point
  // and not one per handle.
  const SplinePoint point(&bare);
  EXPECT_EQ(Debug::Count("SplinePoint Bare has fewer than two handle children. Using the point itself as both handles."),
            1);
  EXPECT_EQ(point.GetHandle1Location(), Vector3(2, 0, 0));
  EXPECT_EQ(point.GetHandle2Location(), Vector3(2, 0, 0));

  // Construction from null still completes; the log entry and IsValid are what tell a caller about
  // it.
  const SplinePoint missing(nullptr);
  EXPECT_TRUE(Debug::Contains(
      "Trying to Create SplinePoint but the provided SceneObject is invalid! In SplinePoint Constructor in Spline."));
  EXPECT_FALSE(missing.IsValid());
}

// The result equals a fraction of the input range, clamped to 0..1 and applied to the output
// bounds, which may run downwards: 2 in 0..10 is 0.2, and 1 + 0.2 * (0 - 1) = 0.8. Equal input
// bounds leave no range to divide by, so the result jumps from the first output bound to the
// second at that value.
TEST(SplineMapToRangeTest, MapsClampsAndMirrors) {
  EXPECT_FLOAT_EQ(Spline::MapToRange(5, 0, 10, 1, 0), 0.5f);
  EXPECT_FLOAT_EQ(Spline::MapToRange(2, 0, 10, 1, 0), 0.8f);
  EXPECT_FLOAT_EQ(Spline::MapToRange(15, 0, 10, 0, 1), 1.0f);
  EXPECT_FLOAT_EQ(Spline::MapToRange(-3, 0, 10, 0, 1), 0.0f);
  EXPECT_FLOAT_EQ(Spline::MapToRange(7, 0, 10, 2, 2), 2.0f);
  EXPECT_FLOAT_EQ(Spline::MapToRange(-1, 3, 3, 0, 1), 0.0f) << "equal input bounds: below the start";
  EXPECT_FLOAT_EQ(Spline::MapToRange(3, 3, 3, 0, 1), 1.0f) << "equal input bounds: at or above the start";
  EXPECT_FLOAT_EQ(Spline::MapToRange(3, 3, 3, 1, 0), 0.0f);
}

struct LineCase {
  const char* name;
  int pointsInDebugSpline;
  bool looped;
  int expectedPositions;
};

class SplineLineTest : public SplineTest, public ::testing::WithParamInterface<LineCase> {};

// The setting counts samples per segment, not per spline. With four segments, 0 is raised to 4
// samples and gives 16 positions, 7 gives 28, and 150 is cut to 100 and gives 400. Looping adds a
// fifth segment, so 0 then gives 20.
TEST_P(SplineLineTest, RendersEverySegmentAtTheClampedSampleCount) {
  const LineCase c = GetParam();
  auto& line = splineObject.AddComponent<LineRenderer>();
  for (int i = 0; i < 5; ++i) AddPoint({4.0f * static_cast<float>(i), 0, 0}, {1, 0, 0});
  spline.pointsInDebugSpline = c.pointsInDebugSpline;
  spline.looped = c.looped;
  spline.showSplineInGame = true;
  world.Step(0.1f);
  ASSERT_EQ(line.PositionCount(), c.expectedPositions);
  EXPECT_EQ(line.GetPosition(0), Vector3(0, 0, 0));
  // The last sample lies 1/n short of the end of the last segment.
  const int segments = c.looped ? 5 : 4;
  // For example, 16 positions on 4 segments are 4 samples each, so the last one lies at 0.75 of
  // its segment.
  const float samples = static_cast<float>(c.expectedPositions / segments);
  const Vector3 last = Segment(segments - 1, c.looped ? 0 : 4, 1.0f - 1.0f / samples);
  EXPECT_NEAR(Vec3::Distance(line.GetPosition(c.expectedPositions - 1), last), 0.0f, 1e-3f);

  spline.showSplineInGame = false;
  std::vector<SplinePoint> fewer = spline.GetPathPoints();
  fewer.pop_back();
  // A refreshed line would get shorter with one point less, for example 21 positions where there
  // were 28, so an unchanged count proves that no refresh took place.
  spline.SetSplinePoints(fewer);
  world.Step(0.1f);
  EXPECT_EQ(line.PositionCount(), c.expectedPositions) << "the line is refreshed only while shown";
}

INSTANTIATE_TEST_SUITE_P(Counts, SplineLineTest,
                         ::testing::Values(LineCase{"BelowSegmentCount", 0, false, 16},
                                           LineCase{"Seven", 7, false, 28},
                                           LineCase{"AboveHundred", 150, false, 400},
                                           LineCase{"LoopedAddsClosingSegment", 0, true, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineTest, DebugCurveDrawsHandlesAndSegmentsWhileDebugging) {
  AddTriangle();
  spline.pointsInDebugSpline = 10;
  std::vector<Color> colors;
  Vector3 lastEnd{};
  const auto sink = [&](const Vector3&, const Vector3& to, const Color& color) {
    colors.push_back(color);
    lastEnd = to;
  };
  spline.DrawDebugCurve(sink);
  EXPECT_TRUE(colors.empty()) << "nothing is drawn with the debug view off";

  spline.debug = true;
  spline.looped = true;
  spline.DrawDebugCurve(sink);
  // Each of the three segments gives 10 red curve pieces, as set by pointsInDebugSpline, and 2
  // handle lines in another colour.
  ASSERT_EQ(colors.size(), 3u * 12u);
  EXPECT_EQ(std::count(colors.begin(), colors.end(), Color::Red()), 30);
  EXPECT_NEAR(Vec3::Distance(lastEnd, spline.GetPathPoints()[0].GetPointLocation()), 0.0f, 1e-3f)
      << "the debug form reaches the end of the closing segment";
}

TEST_F(SplineTest, TheEditorViewShowsTheDebugCurveWithTheDebugViewOff) {
  AddTriangle();
  spline.pointsInDebugSpline = 10;
  GizmoRecorder recorder;
  // The pass has to run while debug is still false. The flag is switched on afterwards only
  // because DrawDebugCurve draws nothing without it.
  GizmoPass().Draw(world, recorder, nullptr);
  std::vector<GizmoLine> debugLines;
  spline.debug = true;
  spline.DrawDebugCurve([&](const Vector3& from, const Vector3& to, const Color& color) {
    debugLines.push_back({from, to, color});
  });
  // The open triangle has two segments of 10 curve pieces and 2 handle lines. The loop below
  // compares by index, so the drawing order has to agree as well.
  ASSERT_EQ(recorder.Lines().size(), 2u * 12u);
  ASSERT_EQ(debugLines.size(), recorder.Lines().size());
  for (std::size_t i = 0; i < debugLines.size(); ++i) {
    EXPECT_EQ(recorder.Lines()[i].from, debugLines[i].from);
    EXPECT_EQ(recorder.Lines()[i].to, debugLines[i].to);
    EXPECT_EQ(recorder.Lines()[i].color, debugLines[i].color);
  }
}

// Adds the two templates that authoring needs: one with two children to become the handles of each
// new point, and one for the object shown by the debug view. With the spline off the origin,
// points placed around the world origin would fail the position checks.
class SplineAuthoringTest : public SplineTest {
 protected:
  void SetUp() override {
    SplineTest::SetUp();
    SceneObject& point = world.CreateTemplate("PointTemplate");
    world.CreateObject("A", &point.GetTransform());
    world.CreateObject("B", &point.GetTransform());
    spline.splinePointTemplate = point;
    spline.debugSplineTestTemplate = world.CreateTemplate("TestTemplate");
    splineObject.GetTransform().SetPosition({5, 1, 0});
  }
};

TEST_F(SplineAuthoringTest, InitialPointsAreNamedChildrenAroundTheSpline) {
  spline.SetInitialSplinePoints();
  ASSERT_EQ(spline.GetNumSplinePoints(), 2);
  EXPECT_TRUE(spline.IsInitialized());
  const SceneObject* second = spline.GetPathPoints()[1].GetPointObject();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Name(), "SplinePoint_1");
  EXPECT_EQ(second->GetTransform().GetChild(0)->Owner().Name(), "SP1_Handle1");
  EXPECT_EQ(second->GetTransform().GetChild(1)->Owner().Name(), "SP1_Handle2");
  EXPECT_EQ(second->GetTransform().Parent(), &splineObject.GetTransform());
  // The two initial points lie one unit to either side of the spline's own position, (5, 1, 0).
  EXPECT_EQ(spline.GetPathPoints()[0].GetPointLocation(), Vector3(4, 1, 0));
  EXPECT_EQ(spline.GetPathPoints()[1].GetPointLocation(), Vector3(6, 1, 0));

  spline.SetDebug(true);
  spline.AddPoint({9, 9, 9});
  EXPECT_TRUE(Debug::Contains("Adding Spline Point at (9.00, 9.00, 9.00)."));

  // A Ref reads as null once its object is destroyed, while a plain pointer would be left dangling
  // by the reset.
  const Ref<SceneObject> first(spline.GetPathPoints()[0].GetPointObject());
  spline.ResetSpline();
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(spline.GetNumSplinePoints(), 0);
  EXPECT_FALSE(spline.IsInitialized());
  EXPECT_FALSE(spline.IsDebugging());
  EXPECT_EQ(spline.DebugSplineTest(), nullptr);
}

TEST_F(SplineAuthoringTest, DebugViewKeepsOneTestObjectThatRunsAlongTheCurve) {
  spline.SetInitialSplinePoints();
  spline.SetDebug(true);
  const SceneObject* test = spline.DebugSplineTest();
  ASSERT_NE(test, nullptr);
  spline.OnDebugChanged();
  spline.SetDebug(true);
  EXPECT_EQ(spline.DebugSplineTest(), test) << "switching on again reuses the test object";
  // Two points and one test object; a second test object would make it four.
  EXPECT_EQ(splineObject.GetTransform().ChildCount(), 3);

  spline.EditorUpdate(0.5f);
  // The points lie at x = 4 and x = 6, so parameter 0.5 is x = 5. The next update adds 1.0 to
  // reach 1.5, which wraps by the span of 1 back to the same place.
  ExpectNear(test->GetTransform().Position(), Vector3(5, 1, 0));
  spline.EditorUpdate(1.0f);
  // The parameter wraps in the editor.
  ExpectNear(test->GetTransform().Position(), Vector3(5, 1, 0));

  spline.ToggleDebug();
  EXPECT_EQ(spline.DebugSplineTest(), nullptr);
  EXPECT_EQ(splineObject.GetTransform().ChildCount(), 2);
}

TEST_F(SplineAuthoringTest, AddingWithoutATemplateChangesNothing) {
  spline.splinePointTemplate.Reset();
  spline.AddPoint();
  // The call reports the failure only through the log, so a caller has to look at the count to
  // notice it.
  EXPECT_EQ(spline.GetNumSplinePoints(), 0);
  EXPECT_TRUE(Debug::Contains("Couldn't add a point to the spline Spline: it has no spline point template."));
}

}  // namespace

// The points load through the spline's setter, so a read spline samples its curve.
TEST_F(SplineTest, ASplineReadFromAFileSamplesTheSameCurve) {
  AddTriangle();
  // One value inside each of the two open segments; whole numbers would give no point to compare.
  const std::vector<float> ts{0.25f, 1.5f};
  std::vector<std::optional<Vector3>> original;
  for (const float t : ts) original.push_back(spline.GetPointOnSpline(t, false));
  SceneReader reader;
  // The streamed part is evaluated only if the assertion fails, so front() is not called after a
  // successful check.
  ASSERT_TRUE(reader.Check(SceneWriter(world).Write("Spline").dump(), "spline.json")) << reader.Errors().front();
  World loaded;
  reader.Build(loaded);
  const Spline& read = *loaded.Find("Spline")->GetComponent<Spline>();
  ASSERT_EQ(read.GetNumSplinePoints(), 3);
  for (std::size_t i = 0; i < ts.size(); ++i) {
    SCOPED_TRACE(ts[i]);
    ASSERT_TRUE(original[i].has_value());
    ExpectNear(read.GetPointOnSpline(ts[i], false), *original[i]);
  }
}
