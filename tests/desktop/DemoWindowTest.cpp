// The demo game in a window at its own screen size: the menu over the frozen
// level, and a click on the start button that brings the HUD.

#include "DesktopFixture.h"

#include "demo/DemoGame.h"
#include "engine/ui/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"

#include <cstdlib>

namespace desktop::testing {
namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// The start button: 600 x 180 at 300 pixels below the centre, in window pixels (y down).
constexpr int kStartX = kScreenWidth / 2;
constexpr int kStartY = kScreenHeight / 2 + 300;
// The menu's title strip, 160 high at 300 pixels above the centre, below the
// menu's side buttons and their labels.
constexpr int kTitleTop = kScreenHeight / 2 - 300 - 80;
constexpr int kTitleBottom = kScreenHeight / 2 - 300 + 80;
// The HUD's health bar, 50 high at 260 pixels below the top.
constexpr int kHudTop = 260 - 20;
constexpr int kHudBottom = 260 + 20;
constexpr int kInkLeft = 90;
constexpr int kInkRight = 740;
// Under the menu and left of its toggles, where only the sky lies behind it.
constexpr int kSkyX = 40;
constexpr int kSkyY = 600;
const SDL_Color kWhite{255, 255, 255, 255};
// What the window fills a slider's value with.
const SDL_Color kSliderFill = ToSdlColor({0.35f, 0.8f, 0.35f, 1.0f});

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

  // The width of the ink of `ink`'s colour in the rows from `top` to `bottom`; 0 when there is none.
  static int InkWidth(const FrameCapture& frame, int top, int bottom, const SDL_Color& ink) {
    int left = kInkRight;
    int right = -1;
    for (int y = top; y < bottom; ++y) {
      for (int x = kInkLeft; x < kInkRight; ++x) {
        const SDL_Color pixel = frame.At(x, y);
        if (std::abs(pixel.r - ink.r) + std::abs(pixel.g - ink.g) + std::abs(pixel.b - ink.b) < 60) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return right < left ? 0 : right - left + 1;
  }

  // The colour the demo gives a UI element, found by its object's name.
  template <class T>
  SDL_Color ColorOf(const char* name) const {
    const engine::SceneObject* object = world.Find(name);
    return object && object->GetComponent<T>() ? ToSdlColor(object->GetComponent<T>()->color) : SDL_Color{};
  }
  SDL_Color MenuTitleInk() const {
    const engine::SceneObject* menu = world.Find("Menu");
    const engine::SceneObject* title = nullptr;
    for (const engine::Transform* child : menu->GetTransform().Children()) {
      if (child->Owner().Name() == "Title") title = &child->Owner();
    }
    return title ? ToSdlColor(title->GetComponent<engine::Text>()->color) : SDL_Color{};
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
  const SDL_Color button = ColorOf<engine::Image>("StartButton");
  EXPECT_FALSE(ColorNear(button, kWhite, 40)) << "the start button has a colour of its own";
  EXPECT_TRUE(ColorNear(frame.At(kStartX, kStartY), button));
  EXPECT_TRUE(ColorNear(frame.At(kStartX - 280, kStartY + 80), button));
  // The menu's see-through backdrop over the sky, and the level below it.
  const engine::Color shade = world.Find("Menu")->GetComponent<engine::Image>()->color;
  const SDL_Color shadedSky = ToSdlColor(engine::Color::Lerp(app.Renderer().background, shade, shade.a));
  EXPECT_TRUE(ColorNear(frame.At(kSkyX, kSkyY), shadedSky, 4));
  const SDL_Color belowButton = frame.At(kStartX, kStartY + 120);
  EXPECT_FALSE(ColorNear(belowButton, button, 40));
  EXPECT_FALSE(ColorNear(belowButton, shadedSky, 10)) << "the level is drawn behind the menu";
  // "Artillery Run" in the title strip.
  const int menuTitle = InkWidth(frame, kTitleTop, kTitleBottom, MenuTitleInk());
  EXPECT_GT(menuTitle, 0);

  // Frozen: more frames show the same menu.
  for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(app.Frame());
  EXPECT_EQ(InkWidth(Capture(), kTitleTop, kTitleBottom, MenuTitleInk()), menuTitle);
}

TEST_F(DemoWindowTest, ClickOnTheStartButtonBringsTheHudAndTakesTheMenuAway) {
  const SDL_Color button = ColorOf<engine::Image>("StartButton");
  const SDL_Color titleInk = MenuTitleInk();
  ASSERT_GT(InkWidth(Capture(), kTitleTop, kTitleBottom, titleInk), 0);
  EXPECT_EQ(InkWidth(Capture(), kHudTop, kHudBottom, kSliderFill), 0);
  Click(kStartX, kStartY);
  // The menu plays its way out for a second of game time after the tap.
  for (int frame = 0; frame < 90; ++frame) ASSERT_TRUE(app.Frame());
  const FrameCapture frame = Capture();

  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(ColorNear(frame.At(kStartX, kStartY), button, 40));
  EXPECT_EQ(InkWidth(frame, kTitleTop, kTitleBottom, titleInk), 0);
  // The health bar full across the HUD.
  EXPECT_GT(InkWidth(frame, kHudTop, kHudBottom, kSliderFill), 400);
}

}  // namespace
}  // namespace desktop::testing
