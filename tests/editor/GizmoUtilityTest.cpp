/*
 * Checks the line geometry GizmoUtility produces by drawing into a recorder and reading the lines
 * back in drawing order. Thickness is made by repeating a shape: squares grow and crosses shift
 * sideways, by a step that depends on the camera or is 0.01 without one. The fixture's Gizmos has
 * no camera, which keeps the expected coordinates simple; one test adds a camera, and the last one
 * draws the gizmo components through GizmoPass. Lines are looked up by index, so changing the
 * order of edges, copies or components breaks these tests.
 */
#include "editor/CircleGizmo.h"
#include "editor/CrossGizmo.h"
#include "editor/GizmoUtility.h"
#include "editor/SquareGizmo.h"
#include "engine/editor/GizmoPass.h"
#include "engine/editor/GizmoRecorder.h"
#include "engine/editor/Gizmos.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr float kTolerance = 1e-5f;
const Color kBlue = Color::Blue();

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class GizmoUtilityTest : public ::testing::Test {
 protected:
  const std::vector<GizmoLine>& Lines() const { return recorder.Lines(); }

  World world;
  GizmoRecorder recorder;
  // Must stay declared after recorder, since members are initialised in declaration order and this
  // one is built from it.
  Gizmos gizmos{recorder, nullptr};
  const Quaternion flat = Quat::Identity;
};

// One outline takes 4 lines for a square, 2 for a cross and one per side for an ellipse. A
// thickness of 20 is cut to 10, giving 40, 20 and 60 lines; 0 and -3 still draw one outline.
TEST_F(GizmoUtilityTest, ThicknessIsClampedToOneToTenOutlines) {
  struct Case {
    int thickness;
    int outlines;
  } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {5, 5}, {10, 10}, {20, 10}};
  for (const Case& c : cases) {
    // The recorder accumulates lines, so it is emptied before each shape.
    recorder.Clear();
    GizmoUtility::DrawSquare(gizmos, {}, flat, kBlue, 1, 1, c.thickness);
    EXPECT_EQ(Lines().size(), 4u * c.outlines) << "square, thickness " << c.thickness;
    recorder.Clear();
    GizmoUtility::DrawCross(gizmos, {}, flat, kBlue, 1, 1, c.thickness);
    EXPECT_EQ(Lines().size(), 2u * c.outlines) << "cross, thickness " << c.thickness;
    recorder.Clear();
    GizmoUtility::DrawEllipse(gizmos, {}, flat, kBlue, 1, 1, 6, 0, c.thickness);
    EXPECT_EQ(Lines().size(), 6u * c.outlines) << "ellipse, thickness " << c.thickness;
  }
}

TEST_F(GizmoUtilityTest, EllipseSidesAreClampedToThreeToThirtySix) {
  struct Case {
    int sides;
    std::size_t lines;
  } cases[] = {{1, 3}, {2, 3}, {3, 3}, {36, 36}, {40, 36}};
  for (const Case& c : cases) {
    recorder.Clear();
    // With a thickness of 1 the line count equals the number of sides actually used.
    GizmoUtility::DrawEllipse(gizmos, {}, flat, kBlue, 2, 1, c.sides, 0, 1);
    EXPECT_EQ(Lines().size(), c.lines) << c.sides << " sides";
  }
}

TEST_F(GizmoUtilityTest, EllipseIsAClosedPolygonOnTheAxesStartingAtThePhase) {
  const Vector3 centre(1, 2, 3);
  const float phase = 0.5f;
  // Width 4 and height 2 are full extents, so the expected corners use radii 2 and 1.
  GizmoUtility::DrawEllipse(gizmos, centre, flat, kBlue, 4, 2, 4, phase, 1);
  ASSERT_EQ(Lines().size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const float angle = 6.2831855f / 4.0f * static_cast<float>(k) + phase;
    const Vector3 expected = centre + Vector3(2.0f * std::cos(angle), 1.0f * std::sin(angle), 0.0f);
    ExpectNear(Lines()[k].from, expected);
    ExpectNear(Lines()[(k + 3) % 4].to, expected);
  }
}

TEST_F(GizmoUtilityTest, WithoutACameraOutlinesGrowByAHundredthEach) {
  const Vector3 at(0, 1, 0);
  GizmoUtility::DrawSquare(gizmos, at, flat, kBlue, 2, 1, 3);
  ASSERT_EQ(Lines().size(), 12u);
  for (int i = 0; i < 3; ++i) {
    // Outline i is i hundredths wider and higher in total, so each edge moves out by half of that.
    // For i = 2 the width is 2.02 and the height 1.02, which puts the corner at x = 1.01, y =
    // 0.51.
    const float grow = 0.01f * static_cast<float>(i);
    const float x = (2 + grow) / 2;
    const float y = (1 + grow) / 2;
    // A-B, B-D, D-C, C-A with A top left, B top right, C bottom left, D bottom right.
    const Vector3 a = at + Vector3(-x, y, 0), b = at + Vector3(x, y, 0);
    const Vector3 c = at + Vector3(-x, -y, 0), d = at + Vector3(x, -y, 0);
    const GizmoLine* outline = &Lines()[4 * i];
    ExpectNear(outline[0].from, a);
    ExpectNear(outline[0].to, b);
    ExpectNear(outline[1].to, d);
    ExpectNear(outline[2].to, c);
    ExpectNear(outline[3].to, a);
  }
}

TEST_F(GizmoUtilityTest, CrossCopiesSitSideBySideAlongLocalXCentredOnThePosition) {
  // Turned a quarter about y: local x is world -z.
  const Quaternion turned = Quat::AngleAxis(90, Vec3::Up);
  const Vector3 localX = turned * Vec3::Right;
  GizmoUtility::DrawCross(gizmos, {}, turned, kBlue, 1, 2, 4);
  ASSERT_EQ(Lines().size(), 8u);
  for (int i = 0; i < 4; ++i) {
    // The first copy starts half the total thickness to one side: four copies lie at -0.02, -0.01,
    // 0 and 0.01 along local x.
    const Vector3 centre = localX * (-0.01f * 4 * 0.5f + 0.01f * static_cast<float>(i));
    ExpectNear(Lines()[2 * i].from, centre + turned * Vector3(-0.5f, 1, 0));      // A
    ExpectNear(Lines()[2 * i].to, centre + turned * Vector3(0.5f, -1, 0));        // D
    ExpectNear(Lines()[2 * i + 1].from, centre + turned * Vector3(0.5f, 1, 0));   // B
    ExpectNear(Lines()[2 * i + 1].to, centre + turned * Vector3(-0.5f, -1, 0));   // C
  }
}

TEST_F(GizmoUtilityTest, AZeroWidthCrossDrawsAllItsCopiesOnTopOfEachOther) {
  GizmoUtility::DrawCross(gizmos, {3, 0, 0}, flat, kBlue, 0, 2, 5);
  ASSERT_EQ(Lines().size(), 10u);
  // Lines come in pairs, one per diagonal, so i % 2 picks the matching line of the first copy.
  // With zero width the sideways shift vanishes as well.
  for (std::size_t i = 2; i < Lines().size(); ++i) {
    EXPECT_EQ(Lines()[i].from, Lines()[i % 2].from);
    EXPECT_EQ(Lines()[i].to, Lines()[i % 2].to);
  }
  EXPECT_EQ(Lines()[0].from, Vector3(3, 1, 0));
  EXPECT_EQ(Lines()[0].to, Vector3(3, -1, 0));
}

TEST_F(GizmoUtilityTest, DrawsInItsColourAndRestoresTheCallersColour) {
  // The colour is state of the Gizmos object. If a draw call did not put it back, whatever the
  // caller drew next would come out in the wrong colour.
  gizmos.SetColor(Color::Green());
  GizmoUtility::DrawSquare(gizmos, {}, flat, kBlue, 1, 1, 2);
  GizmoUtility::DrawCross(gizmos, {}, flat, Color::Red(), 1, 1, 1);
  EXPECT_EQ(gizmos.GetColor(), Color::Green());
  ASSERT_EQ(Lines().size(), 10u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Lines()[i].color, kBlue);
  EXPECT_EQ(Lines()[9].color, Color::Red());
}

TEST_F(GizmoUtilityTest, WithACameraTheStepIsAboutOnePixelButAtMostAQuarterOverThickness) {
  // The pixel sizes below follow from this resolution, so it has to be set before any step is
  // computed.
  Screen::SetResolution(1000, 1000);
  SceneObject& eye = world.CreateObject("Camera");
  const Camera& camera = eye.AddComponent<Camera>();
  const Gizmos seen(recorder, &camera);
  // One unit of x at depth z spans 500 / (z tan 30 degrees) pixels.
  const float pixelsAtTen = 500.0f / (10.0f * std::tan(30.0f * kDeg2Rad));
  struct Case {
    float depth;
    int thickness;
    float step;
  } cases[] = {
      {10.0f, 10, 1.0f / pixelsAtTen},
      {10.0f, 30, 1.0f / 120.0f},            // the pixel is shorter than 4 x thickness
      {1000.0f, 10, 1.0f / 40.0f},           // far away a unit is under a pixel
  };
  // The step is one over the larger of pixels per unit and 4 x thickness. At depth 10 a unit spans
  // about 86.6 pixels: thickness 10 gives 40, so the pixel decides (0.0115), while thickness 30
  // gives 120 and a step of 0.0083. That 30 also shows that this method does not limit the
  // thickness to 10.
  for (const Case& c : cases) {
    EXPECT_NEAR(GizmoUtility::getOffsetPerIterationIndicator(seen, {0, 0, c.depth}, flat, c.thickness), c.step,
                1e-5f)
        << "depth " << c.depth << ", thickness " << c.thickness;
  }
  EXPECT_FLOAT_EQ(GizmoUtility::getOffsetPerIterationIndicator(gizmos, {0, 0, 10}, flat, 10), 0.01f);

  // The outlines are spaced by that step.
  GizmoRecorder spaced;
  Gizmos drawing(spaced, &camera);
  GizmoUtility::DrawSquare(drawing, {0, 0, 10}, flat, kBlue, 1, 1, 2);
  ASSERT_EQ(spaced.Lines().size(), 8u);
  EXPECT_NEAR(spaced.Lines()[4].to.x - spaced.Lines()[0].to.x, 0.5f / pixelsAtTen, 1e-6f);
}

TEST(GizmoComponentsTest, EachDrawsItsShapeAtItsObjectThroughTheEditorPass) {
  World world;
  SceneObject& object = world.CreateObject("Marker");
  object.GetTransform().SetPosition({0, 0, 5});
  object.GetTransform().SetRotation(Quat::AngleAxis(90, Vec3::Right));  // lying flat: local y is world z
  object.AddComponent<CircleGizmo>();
  auto& square = object.AddComponent<SquareGizmo>();
  square.width = 2;
  square.thickness = 1;
  // A thickness of 0 is raised to one copy, hence the cross's two lines.
  object.AddComponent<CrossGizmo>().thickness = 0;

  GizmoRecorder recorder;
  GizmoPass().Draw(world, recorder, nullptr);
  // Defaults: 3 sides, thickness 5; then the square's 4 and the cross's 2.
  ASSERT_EQ(recorder.Lines().size(), 15u + 4u + 2u);
  for (const GizmoLine& line : recorder.Lines()) {
    EXPECT_EQ(line.color, Color::Black());
    EXPECT_NEAR(line.from.y, 0.0f, kTolerance) << "flat on the ground";
  }
  // The square's top edge: its local y of 0.5 turns into world z, so 5 becomes 5.5, and the width
  // of 2 spans x from -1 to 1.
  const GizmoLine& top = recorder.Lines()[15];
  ExpectNear(top.from, {-1, 0, 5.5f});
  ExpectNear(top.to, {1, 0, 5.5f});
}

}  // namespace
