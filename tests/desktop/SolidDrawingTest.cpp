// Solids and lines seen through the main camera.

#include "DesktopFixture.h"

#include "engine/presentation/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"

namespace desktop::testing {
namespace {

using engine::MeshShape;
using engine::Vector2;
using engine::Vector3;

// Places solids, lines and particles in front of a camera, plays a frame and samples the picture
// where the camera says a world point should appear. This helper does that projection and drops
// the depth, so most tests need no hand-computed pixels. Solids are shaded, so they are matched by
// hue, whereas empty places are compared with the plain background colour. Points mirrored across
// the screen's middle are often sampled too, to catch flipped axes.
Vector2 ScreenPoint(const engine::Camera& camera, const Vector3& world) {
  const Vector3 point = camera.WorldToScreenPoint(world);
  return {point.x, point.y};
}

using SolidDrawingTest = DesktopTest;

TEST_F(SolidDrawingTest, BoxAppearsAtItsWorldToScreenPoint) {
  const auto& camera = AddCamera({0, 0, -10}, {0, 0, 0});
  // Off centre in both axes, so that a y-flip or a swapped axis misses it.
  const Vector3 centre(2.5f, 1.5f, 0.0f);
  AddSolid(MeshShape::Box, centre, engine::Color::Red(), Vector3(1.5f));
  const FrameCapture frame = PlayFrame();

  const Vector2 at = ScreenPoint(camera, centre);
  // Makes sure the box is well off the middle; otherwise the mirrored points below could fall on
  // the box itself.
  ASSERT_GT(at.y, kHeight * 0.5f + 20.0f);
  EXPECT_TRUE(HasHue(frame.AtScreenPoint(at), Hue::Red));
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({at.x, kHeight - at.y}), Background()));
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({kWidth - at.x, at.y}), Background()));
}

// One stock shape with a point it must cover and one it must leave free.
struct ShapeCase {
  const char* name;
  // Without this, googletest would print the raw bytes of the parameter in its messages.
  friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
  MeshShape shape;
  Vector3 rotation;  // degrees
  Vector3 scale;
  Vector2 inside;   // world offsets from the centre, in the plane facing the camera
  Vector2 outside;  // off the outline, where a cruder shape would still be; zero for none
};

class StockShapeTest : public DesktopTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(StockShapeTest, FillsItsOutlineInItsColour) {
  const ShapeCase& shape = GetParam();
  const auto& camera = AddCamera({0, 0, -10}, {0, 0, 0});
  auto& solid = AddSolid(shape.shape, {0, 0, 0}, engine::Color::Green(), shape.scale);
  solid.GetTransform().SetEulerAngles(shape.rotation);
  const FrameCapture frame = PlayFrame();

  // The centre is sampled as well as the shape's own point, so a hollow drawing fails.
  for (const Vector2& inside : {Vector2(0.0f), shape.inside}) {
    EXPECT_TRUE(HasHue(frame.AtScreenPoint(ScreenPoint(camera, {inside, 0.0f})), Hue::Green))
        << "at " << engine::ToString(Vector3(inside, 0.0f));
  }
  if (shape.outside != Vector2(0.0f)) {
    EXPECT_TRUE(ColorNear(frame.AtScreenPoint(ScreenPoint(camera, {shape.outside, 0.0f})), Background()));
  }
  // Far outside each of the listed shapes, to catch one drawn much too large.
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint(ScreenPoint(camera, {2.0f, 2.0f, 0.0f})), Background()));
}

// The points tell shapes apart. The sphere's (0.42, 0.42) is 0.59 from the centre, past its radius
// of 0.5 but inside a box of the same size. The cylinder's (0.4, 0.9) would be cut away by a
// capsule's round end. The planes are 10 units wide before scaling, so 0.1 makes them 1 wide, with
// 0.4 inside and 0.7 outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StockShapeTest,
    ::testing::Values(ShapeCase{"Box", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, {0.45f, 0.45f}, {}},
                      ShapeCase{"Sphere", MeshShape::Sphere, {0, 0, 0}, {1, 1, 1}, {0.3f, 0.0f}, {0.42f, 0.42f}},
                      ShapeCase{"Capsule", MeshShape::Capsule, {0, 0, 0}, {1, 1, 1}, {0.0f, 0.85f}, {0.45f, 0.95f}},
                      ShapeCase{"Cylinder", MeshShape::Cylinder, {0, 0, 0}, {1, 1, 1}, {0.4f, 0.9f}, {0.0f, 1.2f}},
                      // Stood up to face the camera with one side or the other: a plane has no back.
                      ShapeCase{"Plane", MeshShape::Plane, {90, 0, 0}, {0.1f, 1, 0.1f}, {0.4f, 0.4f}, {0.0f, 0.7f}},
                      ShapeCase{"PlaneTurned", MeshShape::Plane, {-90, 0, 0}, {0.1f, 1, 0.1f}, {0.4f, 0.4f}, {}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// Also under a mirroring scale, which turns the winding of every face.
class ShadingTest : public DesktopTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(ShadingTest, FacesTurnedToTheLightAboveAreBrighter) {
  const auto& camera = AddCamera({0, 4, -6}, {0, 0, 0});
  AddSolid(MeshShape::Box, {0, 0, 0}, engine::Color::Red(), GetParam());
  const FrameCapture frame = PlayFrame();

  // A box scaled to 2 reaches 1 unit from its centre, so these are the middles of the top and
  // front faces. A scale of -2 gives the same extents.
  const SDL_Color top = frame.AtScreenPoint(ScreenPoint(camera, {0, 1, 0}));
  const SDL_Color front = frame.AtScreenPoint(ScreenPoint(camera, {0, 0, -1}));
  EXPECT_TRUE(HasHue(top, Hue::Red));
  EXPECT_TRUE(HasHue(front, Hue::Red));
  // The margin of 30 keeps rounding or a nearly flat shading from passing.
  EXPECT_GT(top.r, front.r + 30);
}

INSTANTIATE_TEST_SUITE_P(Scales, ShadingTest, ::testing::Values(Vector3(2, 2, 2), Vector3(-2, 2, 2)),
                         [](const ::testing::TestParamInfo<Vector3>& info) {
                           return std::string(info.param.x < 0.0f ? "Mirrored" : "Plain");
                         });

// The parameter tells whether the nearer box is created first.
class PaintOrderTest : public DesktopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PaintOrderTest, NearerSolidCoversFartherOneWhicheverCameFirst) {
  const auto& camera = AddCamera({0, 0, -10}, {0, 0, 0});
  const bool nearFirst = GetParam();
  const auto addNear = [&] { AddSolid(MeshShape::Box, {0, 0, -3}, engine::Color::Blue()); };
  const auto addFar = [&] { AddSolid(MeshShape::Box, {0, 0, 3}, engine::Color::Red(), Vector3(3.0f)); };
  if (nearFirst) addNear();
  addFar();
  if (!nearFirst) addNear();
  const FrameCapture frame = PlayFrame();

  EXPECT_TRUE(HasHue(frame.AtScreenPoint(ScreenPoint(camera, {0, 0, 0})), Hue::Blue));
  // A spot on the far box that the near one leaves free. Seen from z = -10, the line to x = 1.2 at
  // z = 3 passes z = -3 at 1.2 * 7 / 13 = 0.65, beyond a unit box's half-width of 0.5.
  EXPECT_TRUE(HasHue(frame.AtScreenPoint(ScreenPoint(camera, {1.2f, 0, 3})), Hue::Red));
}

INSTANTIATE_TEST_SUITE_P(CreationOrders, PaintOrderTest, ::testing::Bool());

TEST_F(SolidDrawingTest, GroundReachingBehindTheCameraIsCutAtTheNearPlaneNotDropped) {
  AddCamera({0, 1, 0}, {0, 0, 10});
  // 100 x 100 with its corner cells reaching from under the camera to behind it.
  AddSolid(MeshShape::Plane, {0, 0, 0}, engine::Color::Green(), {10, 1, 10});
  const FrameCapture frame = PlayFrame();

  // Two pixels above the lower edge the ground is close to the camera, where dropping whole faces
  // that cross the near plane would leave a hole.
  EXPECT_TRUE(HasHue(frame.AtScreenPoint({kWidth * 0.5f, 2.0f}), Hue::Green));
  EXPECT_TRUE(HasHue(frame.AtScreenPoint({2.0f, 2.0f}), Hue::Green));
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({kWidth * 0.5f, kHeight - 2.0f}), Background()));
}

TEST_F(SolidDrawingTest, SolidBehindTheCameraOrDisabledIsNotDrawn) {
  AddCamera({0, 0, 0}, {0, 0, 10});
  // A point behind the camera has negative depth, and projecting it regardless would mirror it
  // back into the picture.
  AddSolid(MeshShape::Box, {0, 0, -5}, engine::Color::Red(), Vector3(4.0f));
  AddSolid(MeshShape::Box, {0, 0, 5}, engine::Color::Red()).SetEnabled(false);
  const FrameCapture frame = PlayFrame();

  for (const Vector2& at : {Vector2(kWidth * 0.5f, kHeight * 0.5f), Vector2(5, 5), Vector2(kWidth - 5, kHeight - 5)}) {
    EXPECT_TRUE(ColorNear(frame.AtScreenPoint(at), Background())) << engine::ToString(at);
  }
}

// A one-pixel line: the first pixel off the background at `at` or its neighbours
// across the line; the background when there is none.
SDL_Color LinePixel(const FrameCapture& frame, const Vector2& at, const SDL_Color& background) {
  // Only y is varied, so this suits lines that run roughly level on the screen.
  for (int dy = -1; dy <= 1; ++dy) {
    const SDL_Color pixel = frame.AtScreenPoint({at.x, at.y + static_cast<float>(dy)});
    if (!ColorNear(pixel, background)) return pixel;
  }
  return background;
}

TEST_F(SolidDrawingTest, LineRendererIsDrawnThroughItsPointsInItsColours) {
  const auto& camera = AddCamera({0, 0, -10}, {0, 0, 0});
  engine::SceneObject& object = world.CreateObject("Line");
  object.GetTransform().SetPosition({0, 1.3f, 0});
  auto& line = object.AddComponent<engine::LineRenderer>();
  // The points are relative to the object, so the line runs at world height 1.3; ignoring the
  // object's position would put it at 0.
  line.useWorldSpace = false;
  line.SetPositions({{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}});
  line.startColor = engine::Color::Red();
  line.endColor = engine::Color::Blue();
  const FrameCapture frame = PlayFrame();

  // Each segment in the colour between start and end at its middle.
  const SDL_Color first = LinePixel(frame, ScreenPoint(camera, {-1.5f, 1.3f, 0}), Background());
  // The middle of the first segment is a quarter of the way along: red is 0.75 * 255 = 191 and
  // blue 64. The second segment has them the other way round.
  EXPECT_GT(first.r, 150);
  EXPECT_LT(first.b, 100);
  const SDL_Color second = LinePixel(frame, ScreenPoint(camera, {1.5f, 1.3f, 0}), Background());
  EXPECT_GT(second.b, 150);
  EXPECT_LT(second.r, 100);
  EXPECT_TRUE(ColorNear(LinePixel(frame, ScreenPoint(camera, {-1.5f, -1.3f, 0}), Background()), Background()));
}

TEST_F(SolidDrawingTest, DebugLineShowsInTheNextFrameDrawnOnly) {
  const auto& camera = AddCamera({0, 0, -10}, {0, 0, 0});
  // Queued before the first capture; the second capture adds nothing, so a line still visible
  // there was kept too long.
  app->Renderer().AddDebugLine({-3, 0.7f, 0}, {3, 0.7f, 0}, engine::Color::Green());
  const Vector2 middle = ScreenPoint(camera, {0, 0.7f, 0});
  FrameCapture withLine;
  ASSERT_TRUE(app->CaptureFrame(withLine));
  EXPECT_TRUE(HasHue(LinePixel(withLine, middle, Background()), Hue::Green));
  FrameCapture after;
  ASSERT_TRUE(app->CaptureFrame(after));
  EXPECT_TRUE(ColorNear(LinePixel(after, middle, Background()), Background()));
}

TEST_F(SolidDrawingTest, LiveParticlesShowWhereTheyAreUntilTheSystemIsOff) {
  const auto& camera = AddCamera({0, 0, -10}, {0, 0, 0});
  engine::SceneObject& effect = world.CreateObject("Effect");
  effect.GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  particles.main.startSpeed = 0.0f;  // they stay where they are made
  // At 1/60 s a step, this rate makes 120 / 60 = 2 particles in the single frame played.
  particles.emission.rateOverTime = 120.0f;
  const Vector2 at = ScreenPoint(camera, {2.0f, 1.0f, 0.0f});
  const FrameCapture frame = PlayFrame();
  ASSERT_GT(particles.ParticleCount(), 0);
  const SDL_Color shown = frame.AtScreenPoint(at);
  EXPECT_FALSE(ColorNear(shown, Background()));
  EXPECT_GT(shown.r, 150);
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({kWidth - at.x, at.y}), Background()));

  // Live particles remain in the system, so switching it off has to hide them at once.
  particles.SetEnabled(false);
  EXPECT_TRUE(ColorNear(PlayFrame().AtScreenPoint(at), Background()));
}

}  // namespace
}  // namespace desktop::testing
