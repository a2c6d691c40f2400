// A screen larger than its window: drawing and input in screen pixels.

#include "DesktopFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace desktop::testing {
namespace {

// Runs the app with a screen twice the window's size and checks both directions of the scaling:
// drawing shrinks to the window, while clicks grow to screen pixels.
class ScreenScaleTest : public DesktopTest {
 protected:
  ScreenScaleTest() {
    AppOptions options = Options();
    options.screenScale = 2.0f;
    // The base fixture has already opened an app on this world. Assigning alone would build the
    // second while the first still lives, so the first is closed beforehand.
    app.reset();
    app = std::make_unique<App>(world, options);
  }
};

TEST_F(ScreenScaleTest, WindowShowsTheWholeScreenAndTakesInputInScreenPixels) {
  EXPECT_EQ(engine::Screen::Width(), 2 * kWidth);
  EXPECT_EQ(engine::Screen::Height(), 2 * kHeight);
  // 40 x 40 screen pixels at the bottom-left corner: 20 x 20 in the window.
  AddElement(AddCanvas(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 40}).AddComponent<engine::Image>().color =
      engine::Color::Red();
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = app->GetWindow().Id();
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 30;
  click.button.y = 50;
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  const FrameCapture frame = PlayFrame();

  ASSERT_EQ(frame.Width(), kWidth);
  // The square ends at window pixel 20, so 18 is inside and 22 outside on either axis. Drawn
  // unscaled it would reach 40 and cover all three points.
  EXPECT_TRUE(ColorNear(frame.At(18, kHeight - 18), {255, 0, 0, 255}));
  EXPECT_TRUE(ColorNear(frame.At(22, kHeight - 18), Background()));
  EXPECT_TRUE(ColorNear(frame.At(18, kHeight - 22), Background()));
  // The click at x = 30 doubles to 60; y is flipped in the window first and then doubled.
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(60, 2 * (kHeight - 50), 0));
}

}  // namespace
}  // namespace desktop::testing
