// UI canvases drawn on top of the scene, following their rectangles.

#include "DesktopFixture.h"

#include "engine/render/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace desktop::testing {
namespace {

using engine::Vector2;

// Draws canvases with images, sliders and text over the scene and compares single pixels with the
// colours expected there. Each test builds its elements through the fixture, plays a frame and
// samples it. Most points are engine screen points from the bottom-left of a 320 x 240 window,
// while frame.At and BrightPixels count from the top-left. UI colours are not shaded, so they are
// compared directly and not by hue. Several tests change the UI and play another frame to see that
// the drawing follows.
const SDL_Color kRed{255, 0, 0, 255};
const SDL_Color kGreen{0, 255, 0, 255};
const SDL_Color kBlue{0, 0, 255, 255};

// Anchors are fractions of the parent's rectangle, while position and size are in pixels.
struct RectCase {
  const char* name;
  friend void PrintTo(const RectCase& c, std::ostream* out) { *out << c.name; }
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Vector2 inside;   // engine screen points (origin bottom-left)
  Vector2 outside;  // zero for none
};

class ImageRectTest : public DesktopTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(ImageRectTest, ImageColoursItsScreenRect) {
  const RectCase& c = GetParam();
  auto& image = AddElement(AddCanvas(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size)
                    .AddComponent<engine::Image>();
  image.color = engine::Color::Red();
  const FrameCapture frame = PlayFrame();

  EXPECT_TRUE(ColorNear(frame.AtScreenPoint(c.inside), kRed));
  // A zero point means there is nothing outside to test, as with the full-screen case.
  if (c.outside != Vector2(0.0f)) {
    EXPECT_TRUE(ColorNear(frame.AtScreenPoint(c.outside), Background()));
  }
}

// TopRight is pulled in by 5 and spans x 265 to 315 and y 215 to 235. TopStrip gets its width from
// its anchors, so its size of 0 adds nothing, and it covers y 210 to 240.
INSTANTIATE_TEST_SUITE_P(
    Rects, ImageRectTest,
    ::testing::Values(
        RectCase{"FullScreen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {317, 2}, {}},
        // 30 x 40 at (10, 20) from the bottom-left corner; the mirrored point is outside.
        RectCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {25, 55}, {25, 240 - 55}},
        RectCase{"TopRight", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}, {300, 225}, {300, 15}},
        RectCase{"TopStrip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {160, 230}, {160, 200}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

// A turn about the pivot, with one point the bar must cover afterwards and one it must have left.
struct TurnCase {
  const char* name;
  friend void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }
  float degrees;    // about z, counterclockwise on the screen
  Vector2 pivot;
  Vector2 inside;   // engine screen points (origin bottom-left)
  Vector2 outside;
};

class ImageTurnTest : public DesktopTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ImageTurnTest, ImageTurnedAboutZIsDrawnTurnedAboutItsPivot) {
  // A 20 x 100 upright bar whose pivot sits at the screen's centre (160, 120).
  const TurnCase& c = GetParam();
  engine::SceneObject& bar = AddElement(AddCanvas(), {0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {0, 0}, {20, 100});
  bar.AddComponent<engine::Image>().color = engine::Color::Red();
  // Set after placement, since the turn moves the bar around its pivot and leaves the pivot where
  // it is.
  bar.GetTransform().SetRotation(engine::Quat::AngleAxis(c.degrees, engine::Vec3::Forward));
  const FrameCapture frame = PlayFrame();

  EXPECT_TRUE(ColorNear(frame.AtScreenPoint(c.inside), kRed));
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint(c.outside), Background()));
}

// Upright, the bar covers x 150 to 170 and y 70 to 170; turned about its centre, it covers x 110
// to 210 and y 110 to 130. About its foot it covers x 60 to 160 when turned counterclockwise and x
// 160 to 260 when turned clockwise.
INSTANTIATE_TEST_SUITE_P(
    Turns, ImageTurnTest,
    ::testing::Values(TurnCase{"Upright", 0.0f, {0.5f, 0.5f}, {160, 160}, {200, 120}},
                      TurnCase{"QuarterTurnAboutItsCentre", 90.0f, {0.5f, 0.5f}, {200, 120}, {160, 160}},
                      // Standing on its pivot, a counterclockwise quarter turn lays it to the left.
                      TurnCase{"QuarterTurnAboutItsFoot", 90.0f, {0.5f, 0.0f}, {100, 120}, {200, 120}},
                      TurnCase{"ClockwiseAboutItsFoot", -90.0f, {0.5f, 0.0f}, {200, 120}, {100, 120}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(DesktopTest, PartlyFilledImageShowsItsLeftPart) {
  auto& image = AddFullScreenImage(AddCanvas(), engine::Color::Red());
  // Half of 320 pixels puts the edge at x = 160, between the two sampled points.
  image.SetFillAmount(0.5f);
  const FrameCapture frame = PlayFrame();

  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({100, 120}), kRed));
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({220, 120}), Background()));
}

TEST_F(DesktopTest, ChildRectLiesInItsParentsRect) {
  // A 100 x 100 panel at the top-right corner holding a child over its bottom-left quarter.
  engine::SceneObject& panel = AddElement(AddCanvas(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  engine::SceneObject& child =
      AddElement(panel.GetTransform(), {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  child.AddComponent<engine::Image>().color = engine::Color::Green();
  const FrameCapture frame = PlayFrame();

  // The panel covers x 220 to 320 and y 140 to 240, and the child its lower left part up to (270,
  // 190). This is the child's middle; the next point is in the panel, which has no image of its
  // own.
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({245, 165}), kGreen));
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({295, 215}), Background()));
}

// Covers four ways of hiding: an inactive object, an inactive canvas object, a disabled image and
// a disabled canvas. All would fill the window, so one that leaks shows at the centre.
TEST_F(DesktopTest, InactiveOrDisabledUiIsNotDrawn) {
  AddFullScreenImage(AddCanvas(), engine::Color::Red()).Owner().SetActive(false);
  auto& inactiveCanvas = AddCanvas();
  AddFullScreenImage(inactiveCanvas, engine::Color::Red());
  inactiveCanvas.Owner().SetActive(false);
  AddFullScreenImage(AddCanvas(), engine::Color::Green()).SetEnabled(false);
  auto& disabledCanvas = AddCanvas();
  AddFullScreenImage(disabledCanvas, engine::Color::Blue());
  disabledCanvas.SetEnabled(false);
  const FrameCapture frame = PlayFrame();

  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({160, 120}), Background()));
}

TEST_F(DesktopTest, HigherSortingOrderIsOnTopAndLaterCanvasWinsATie) {
  // Created from the highest order to the lowest, so drawing by creation order alone would leave
  // blue on top.
  AddFullScreenImage(AddCanvas(2), engine::Color::Red());
  AddFullScreenImage(AddCanvas(1), engine::Color::Green());
  AddFullScreenImage(AddCanvas(0), engine::Color::Blue());
  const FrameCapture ordered = PlayFrame();
  EXPECT_TRUE(ColorNear(ordered.AtScreenPoint({160, 120}), kRed));

  // Ties with the red canvas at order 2 and must cover it because it was added later.
  AddFullScreenImage(AddCanvas(2), engine::Color::Blue());
  const FrameCapture tied = PlayFrame();
  EXPECT_TRUE(ColorNear(tied.AtScreenPoint({160, 120}), kBlue));
}

TEST_F(DesktopTest, CanvasIsDrawnOverTheSolids) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  AddSolid(engine::MeshShape::Box, {0, 0, 0}, engine::Color::Red(), engine::Vector3(3.0f));
  AddElement(AddCanvas(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20})
      .AddComponent<engine::Image>()
      .color = engine::Color::Blue();
  const FrameCapture frame = PlayFrame();

  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({160, 120}), kBlue));
  // The blue square ends at y = 130, so this point is above it but still on the box.
  EXPECT_TRUE(HasHue(frame.AtScreenPoint({160, 145}), Hue::Red));
}

TEST_F(DesktopTest, SliderFillsItsTrackByItsValue) {
  // 200 x 20 from x = 60; a value of 3 in [2, 6] fills the first quarter.
  engine::SceneObject& object = AddElement(AddCanvas(), {0, 0}, {0, 0}, {0, 0}, {60, 100}, {200, 20});
  auto& slider = object.AddComponent<engine::Slider>();
  // The range goes in before the value, so 3 is already within it. The fill is (3 - 2) / (6 - 2) =
  // 0.25 of 200 pixels, which ends at x = 110.
  slider.SetMinValue(2.0f);
  slider.SetMaxValue(6.0f);
  slider.SetValue(3.0f);
  object.AddComponent<engine::Image>().color = engine::Color::Green();
  const FrameCapture frame = PlayFrame();

  const SDL_Color filled = frame.AtScreenPoint({60 + 40, 110});
  const SDL_Color track = frame.AtScreenPoint({60 + 60, 110});
  EXPECT_TRUE(ColorNear(filled, kGreen));
  // The unfilled track must differ clearly from the fill, and at least slightly from the
  // background so that it can be seen.
  EXPECT_FALSE(ColorNear(track, kGreen, 60));
  EXPECT_FALSE(ColorNear(track, Background(), 10));
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({60 + 60, 130}), Background()));
}

// Counts pixels with strong red and green, which white text has and a black panel lacks. The right
// and bottom bounds are excluded, so neighbouring areas share no pixel.
int BrightPixels(const FrameCapture& frame, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += frame.At(x, y).r > 200 && frame.At(x, y).g > 200;
  }
  return count;
}

TEST_F(DesktopTest, TextLabelIsDrawnInsideItsRect) {
  // A white label on a black panel covering the middle of the window (x 60..260, y 90..150 from the top).
  engine::SceneObject& panel = AddElement(AddCanvas(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60});
  panel.AddComponent<engine::Image>().color = engine::Color::Black();
  auto& label = panel.AddComponent<engine::Text>();
  label.text = "HUD 42";
  label.fontSize = 32;
  const FrameCapture frame = PlayFrame();

  EXPECT_GT(BrightPixels(frame, 60, 90, 260, 150), 100);
  // The full-width bands above and below the panel must hold no ink.
  EXPECT_EQ(BrightPixels(frame, 0, 0, kWidth, 90) + BrightPixels(frame, 0, 150, kWidth, kHeight), 0);
  // Centred: about as much ink left of the middle as right of it.
  const int left = BrightPixels(frame, 60, 90, 160, 150);
  const int right = BrightPixels(frame, 160, 90, 260, 150);
  // The halves may differ by a third of all ink, because the glyphs themselves are uneven: with
  // 600 pixels in total, by 200.
  EXPECT_NEAR(left, right, (left + right) / 3);

  // A new text is rendered anew; an empty one draws nothing.
  label.text = ".";
  const FrameCapture changed = PlayFrame();
  EXPECT_GT(BrightPixels(changed, 60, 90, 260, 150), 0);
  // A full stop needs far less ink than the old label, so a cached picture of that label would
  // fail here.
  EXPECT_LT(BrightPixels(changed, 60, 90, 260, 150), (left + right) / 4);
  label.text.clear();
  const FrameCapture cleared = PlayFrame();
  EXPECT_EQ(BrightPixels(cleared, 60, 90, 260, 150), 0);
}

TEST_F(DesktopTest, ResizeKeepsAFullScreenCanvasCoveringTheWindow) {
  AddFullScreenImage(AddCanvas(), engine::Color::Green());
  // A fixed-size element keeps its size in pixels rather than stretching with the window.
  AddElement(AddCanvas(1), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 20}).AddComponent<engine::Image>().color =
      engine::Color::Red();
  // Draws once at the old size, so the resize has to update things already laid out.
  PlayFrame();

  app->GetWindow().Resize(400, 300);
  const FrameCapture frame = PlayFrame();
  ASSERT_EQ(frame.Width(), 400);
  ASSERT_EQ(frame.Height(), 300);
  EXPECT_EQ(engine::Screen::Width(), 400);
  EXPECT_EQ(engine::Screen::Height(), 300);
  // Window pixels from the top-left. The ones at x = 399 lie beyond the old width of 320, and (25,
  // 299) is on the bottom row just right of the red square.
  for (const auto& [x, y] : {std::pair{399, 0}, std::pair{399, 299}, std::pair{200, 150}, std::pair{25, 299}}) {
    EXPECT_TRUE(ColorNear(frame.At(x, y), kGreen)) << x << ", " << y;
  }
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({19, 19}), kRed));
  // Stretched with the window, the square would grow by 400 / 320 to 25 pixels and cover this
  // point.
  EXPECT_TRUE(ColorNear(frame.AtScreenPoint({21, 5}), kGreen));
}

TEST_F(DesktopTest, ATemplateUnderAScreenIsNotDrawnButItsCopiesAre) {
  engine::Canvas& canvas = AddCanvas();
  engine::SceneObject& button = world.CreateTemplate("Button");
  button.GetTransform().SetParent(&canvas.GetTransform(), false);
  auto& rect = button.AddComponent<engine::RectTransform>();
  // The anchors span the left half of the canvas, x 0 to 160, with the sampled point in its
  // middle.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {0.5f, 1};
  rect.sizeDelta = {0, 0};
  button.AddComponent<engine::Image>().color = engine::Color::Red();
  EXPECT_TRUE(ColorNear(PlayFrame().AtScreenPoint({80, 120}), Background()));

  engine::InstantiateOptions under;
  // The copy goes under the same canvas as the template, so being a template is what keeps the
  // original hidden.
  under.parent = &canvas.GetTransform();
  world.Instantiate(button, under);
  EXPECT_TRUE(ColorNear(PlayFrame().AtScreenPoint({80, 120}), kRed));
}

}  // namespace
}  // namespace desktop::testing
