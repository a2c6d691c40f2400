// Screenshots of a headless run, without a window or a display.

#include "DesktopFixture.h"

#include "desktop/OffscreenView.h"
#include "engine/render/Screen.h"

#include <stb_image.h>

#include <filesystem>

namespace desktop::testing {
namespace {

// Takes PNG screenshots of a stepped world without an app or a window, and checks that their size
// follows engine::Screen. A red square in the bottom-left corner shows that the picture is drawn
// and the right way up. Load reads each file back into a Png and deletes it, so the same path
// serves both shots.
struct Png {
  int width = 0;
  int height = 0;
  SDL_Color corner{};  // the pixel at the bottom-left
};

Png Load(const std::string& path) {
  Png png;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the offsets below can count four bytes a
  // pixel.
  unsigned char* pixels = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  std::filesystem::remove(path);
  // An unreadable file gives no pixels; the caller's size checks then fail.
  if (!pixels) return png;
  // Rows run from the top, so the bottom-left pixel starts the last row: for 200 x 100 that is
  // byte 99 * 200 * 4 = 79200.
  const unsigned char* p = pixels + static_cast<std::size_t>(png.height - 1) * static_cast<std::size_t>(png.width) * 4;
  png.corner = {p[0], p[1], p[2], p[3]};
  stbi_image_free(pixels);
  return png;
}

TEST(OffscreenView, ShotsFollowTheScreenSizeOfTheRun) {
  engine::World world;
  engine::Screen::SetResolution(200, 100);
  auto& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
  engine::SceneObject& corner = world.CreateObject("Corner", &canvas.GetTransform());
  auto& rect = corner.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {10, 10};
  corner.AddComponent<engine::Image>().color = engine::Color::Red();
  world.Step(1.0f / 60.0f);

  OffscreenView view;
  ASSERT_TRUE(view.IsOpen());
  const std::string path = ::testing::TempDir() + "offscreen-shot.png";
  ASSERT_TRUE(view.SaveScreenshot(path));
  Png shot = Load(path);
  EXPECT_EQ(shot.width, 200);
  EXPECT_EQ(shot.height, 100);
  EXPECT_TRUE(ColorNear(shot.corner, {255, 0, 0, 255}));

  // The world is not stepped again; the open view itself has to pick up the new size.
  engine::Screen::SetResolution(120, 300);
  ASSERT_TRUE(view.SaveScreenshot(path));
  shot = Load(path);
  EXPECT_EQ(shot.width, 120);
  EXPECT_EQ(shot.height, 300);
  EXPECT_TRUE(ColorNear(shot.corner, {255, 0, 0, 255}));
}

}  // namespace
}  // namespace desktop::testing
