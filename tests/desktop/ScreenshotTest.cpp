// Screenshots as PNG files.

#include "DesktopFixture.h"

#include "engine/core/Debug.h"

#include <stb_image.h>

#include <filesystem>

namespace desktop::testing {
namespace {

// Saves the last drawn frame as a PNG and decodes it to check size, colours and orientation, then
// checks that a failed save is reported.
TEST_F(DesktopTest, ScreenshotIsAPngOfTheFrameAsShown) {
  AddElement(AddCanvas(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 30}).AddComponent<engine::Image>().color =
      engine::Color::Red();
  ASSERT_TRUE(app->Frame());
  const std::string path = ::testing::TempDir() + "desktop-shot.png";
  ASSERT_TRUE(app->SaveScreenshot(path));

  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  // Deleted before the assertions, so a failing test leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  const auto at = [&](int x, int y) {
    // Four bytes a pixel, rows from the top: the pixel (5, 5) starts at byte (5 * width + 5) * 4.
    const unsigned char* p = pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  };
  // The image sits at the bottom-left: the last rows of the file, top row first.
  EXPECT_TRUE(ColorNear(at(5, kHeight - 5), {255, 0, 0, 255}));
  // The top-left corner must be empty; a picture written upside down would have the red image
  // here.
  EXPECT_TRUE(ColorNear(at(5, 5), Background()));
  // The lambda reads this buffer, so it is freed after its last use.
  stbi_image_free(pixels);
}

TEST_F(DesktopTest, ScreenshotToAnUnwritablePathFailsWithAMessage) {
  // Empties the log so that the message found below can only come from this save.
  engine::Debug::Clear();
  EXPECT_FALSE(app->SaveScreenshot("/nonexistent-folder/shot.png"));
  EXPECT_TRUE(engine::Debug::Contains("The screenshot /nonexistent-folder/shot.png could not be written."));
}

}  // namespace
}  // namespace desktop::testing
