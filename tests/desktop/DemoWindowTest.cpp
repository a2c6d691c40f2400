// The demo game in a window at its own screen size: the menu over the frozen
// level, and a click on the start button that brings the HUD.

#include "DesktopFixture.h"

#include "demo/DemoGame.h"
#include "engine/Time.h"

namespace desktop::testing {
namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// The start button: 600 x 180 at 300 pixels below the centre, in window pixels (y down).
constexpr int kStartX = kScreenWidth / 2;
constexpr int kStartY = kScreenHeight / 2 + 300;
// The title strip both the menu and the HUD write in, 160 high at 500 pixels
// above the centre; the menu's sound toggle reaches into its right end.
constexpr int kTitleTop = kScreenHeight / 2 - 500 - 80;
constexpr int kTitleBottom = kScreenHeight / 2 - 500 + 80;
constexpr int kTitleLeft = 90;
constexpr int kTitleRight = 740;
const SDL_Color kWhite{255, 255, 255, 255};

class DemoWindowTest : public ::testing::Test {
 protected:
  static AppOptions DemoOptions() {
    AppOptions options;
    options.window.width = kScreenWidth;
    options.window.height = kScreenHeight;
    options.window.hidden = true;
    options.window.software = true;
    options.realTime = false;
    return options;
  }

  void SetUp() override {
    ASSERT_TRUE(app.IsOpen());
    demo::SetUpDemo(world);
    for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(app.Frame());
  }

  FrameCapture Capture() {
    FrameCapture frame;
    EXPECT_TRUE(app.CaptureFrame(frame));
    return frame;
  }

  // The width of the bright ink in the title strip; 0 when there is none.
  static int TitleInkWidth(const FrameCapture& frame) {
    int left = kTitleRight;
    int right = -1;
    for (int y = kTitleTop; y < kTitleBottom; ++y) {
      for (int x = kTitleLeft; x < kTitleRight; ++x) {
        if (frame.At(x, y).r > 200 && frame.At(x, y).g > 200 && frame.At(x, y).b > 200) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return right < left ? 0 : right - left + 1;
  }

  void Click(int x, int y) {
    SDL_Event event{};
    event.button.windowID = app.GetWindow().Id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      event.type = type;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
  }

  bool driverChosen = UseOffscreenDriver();
  engine::World world;
  App app{world, DemoOptions()};
};

TEST_F(DemoWindowTest, MenuFrameShowsTheMenuOverTheFrozenLevel) {
  const FrameCapture frame = Capture();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(ColorNear(frame.At(kStartX, kStartY), kWhite));
  EXPECT_TRUE(ColorNear(frame.At(kStartX - 280, kStartY + 80), kWhite));
  EXPECT_TRUE(ColorNear(frame.At(kStartX, kStartY + 120), ToSdlColor(app.Renderer().background)));
  // "Artillery Run" in the title strip.
  const int menuTitle = TitleInkWidth(frame);
  EXPECT_GT(menuTitle, 0);

  // Frozen: more frames show the same menu.
  for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(app.Frame());
  EXPECT_EQ(TitleInkWidth(Capture()), menuTitle);
}

TEST_F(DemoWindowTest, ClickOnTheStartButtonBringsTheHudAndTakesTheMenuAway) {
  const int menuTitle = TitleInkWidth(Capture());
  Click(kStartX, kStartY);
  // The menu plays its way out for a second of game time after the tap.
  for (int frame = 0; frame < 90; ++frame) ASSERT_TRUE(app.Frame());
  const FrameCapture frame = Capture();

  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(ColorNear(frame.At(kStartX, kStartY), kWhite, 40));
  // "Run to the end of the track" is about twice as wide as the menu's title.
  EXPECT_GT(TitleInkWidth(frame), menuTitle * 3 / 2);
}

}  // namespace
}  // namespace desktop::testing
