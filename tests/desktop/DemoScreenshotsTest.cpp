// The headless demo's screenshots (demo --shots DIR): the replayed road writes
// one PNG after each level event, numbered in order and named after the level
// and the event, each showing that event's screen.

#include "DesktopFixture.h"

#include "demo/harness/HeadlessDemo.h"
#include "demo/harness/PreviewDemo.h"
#include "demo/harness/Screenshots.h"
#include "engine/ui/Image.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "ui/UIManager.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace desktop::testing {
namespace {

using GameFramework::UI::GameCanvas;

// Left of the HUD's strip and below the pause button: only the sky lies behind a screen there.
constexpr int kSkyX = 40;
constexpr int kSkyY = 300;

// Reads one pixel of a saved shot and checks the shot's size on the way. An unreadable file
// records a failure and gives a zeroed colour, so the caller's loop goes on to the remaining
// shots.
SDL_Color PixelOf(const std::filesystem::path& png, int x, int y) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks for four channels whatever the file holds, which the offset below relies on.
  unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    ADD_FAILURE() << png << ": " << stbi_failure_reason();
    return {};
  }
  EXPECT_EQ(width, 1080);
  EXPECT_EQ(height, 1920);
  // Rows are stored top down without padding: pixel (40, 300) of a 1080 wide shot starts at byte
  // (300 * 1080 + 40) * 4 = 1296160.
  const unsigned char* p = pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
  // The colour is copied out before the buffer is freed, as p points into it.
  const SDL_Color color{p[0], p[1], p[2], p[3]};
  stbi_image_free(pixels);
  return color;
}

// The pixels of a shot, four bytes each; empty when it cannot be read.
std::vector<unsigned char> PixelsOf(const std::filesystem::path& png) {
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) return {};
  // The vector owns its copy, so the loader's buffer can be released here and callers have nothing
  // to free.
  std::vector<unsigned char> copy(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return copy;
}

// Opens a hidden window only to ask a fresh SceneRenderer for its default background, so the
// expected sky follows the renderer rather than a constant in the test. The off-screen driver must
// have been chosen before this runs.
engine::Color SkyColor() {
  WindowOptions options;
  options.hidden = true;
  options.software = true;
  Window window(options);
  return SceneRenderer(*window.Renderer()).background;
}

class DemoScreenshotsTest : public ::testing::Test {
 protected:
  // A folder left by an earlier process with the same id would add stray files to the listing;
  // removing a folder that does not exist does nothing.
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::vector<std::string> ShotNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    // Directory iteration has no guaranteed order. The numbers in the names are padded to two
    // digits, so sorting by name puts 02 before 10 and gives the order in which the shots were
    // taken.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The sky under the see-through backdrop of the screen of `kind`.
  SDL_Color ShadedSky(GameCanvas kind) const {
    // Reads the screen from the level loaded at the time of the call, so it needs a game that has
    // been set up. After a replay this is the level the run ended in, not the one the shot came
    // from.
    const engine::SceneObject* canvas = GameFramework::GameManager::Level()->UI()->CanvasOf(kind);
    const engine::Color shade = canvas->GetComponent<engine::Image>()->color;
    // Blends as the drawing of a see-through image over an opaque sky does: an alpha of 0.6 leaves
    // 40 percent of the sky and adds 60 percent of the shade.
    return ToSdlColor(engine::Color::Lerp(sky, shade, shade.a));
  }

  // Members are initialised in the order they are declared, so this must stay above `sky`, whose
  // initialiser opens a window and needs the driver already chosen.
  bool driverChosen = UseOffscreenDriver();
  engine::Color sky = SkyColor();
  // One folder per process: several checkouts of the project may run their tests at once.
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("demo-shots-" + std::to_string(getpid()));
  engine::World world;
};

// Goes from the command line to the files: the option is taken from the arguments, the recorded
// road is replayed with the shots attached to the game's status lines, and then the folder's names
// and some pixels are checked.
TEST_F(DemoScreenshotsTest, TheReplayedRoadWritesAShotOfEachLevelEvent) {
  std::string dirArgument = dir.string();
  char program[] = "demo";
  char flag[] = "--shots";
  char replay[] = "--replay";
  std::string recordingPath = demo::HeadlessDemo::RoadRecordingPath();
  // The array ends in a null pointer as main's does, and argc leaves it out. The entries point
  // into the local strings and arrays above, which must outlive it.
  std::vector<char*> argv{program, flag, dirArgument.data(), replay, recordingPath.data(), nullptr};
  int argc = 5;
  demo::Screenshots shots;
  ASSERT_TRUE(shots.TakeOption(argc, argv.data()));
  // The option is taken out; the rest stays for the runner.
  ASSERT_EQ(argc, 3);
  EXPECT_EQ(std::string(argv[1]), "--replay");
  EXPECT_EQ(std::string(argv[2]), recordingPath);

  engine::InputRecording recording;
  engine::InputRecording::Error error;
  ASSERT_TRUE(engine::InputRecording::Load(recordingPath, recording, error)) << error.ToString();
  // Watch wraps the callback for status lines, and the shots are taken through that wrapper; the
  // inner callback discards the text.
  demo::HeadlessDemo game(world, shots.Watch([](const std::string&) {}));
  game.Replay(recording);
  game.Run();
  ASSERT_TRUE(game.Done());

  // Comparing the whole list catches an extra, missing or misnamed shot as well as one out of
  // order.
  EXPECT_EQ(ShotNames(), (std::vector<std::string>{
                             "01-level-1-menu.png", "02-level-1-playing.png", "03-level-1-editor-view.png",
                             "04-level-1-respawned.png", "05-level-1-painted.png", "06-level-1-tank.png",
                             "07-level-1-level-complete.png", "08-level-2-menu.png", "09-level-2-playing.png",
                             "10-level-2-editor-view.png", "11-level-2-treasure.png", "12-level-3-menu.png",
                             "13-level-3-playing.png", "14-level-3-editor-view.png", "15-level-3-armed.png",
                             "16-level-3-missile.png", "17-level-3-game-over.png", "18-level-3-menu.png",
                             "19-level-3-playing.png", "20-level-3-editor-view.png", "21-level-3-paused.png",
                             "22-level-3-armed.png", "23-level-3-artillery-hit.png", "24-level-3-missile.png",
                             "25-level-3-artillery-hit.png", "26-level-3-level-complete.png",
                             "27-level-1-menu.png"}));

  // Each shot shows its screen's backdrop over the sky; play shows the bare sky.
  const struct {
    const char* file;
    GameCanvas screen;  // the HUD has no backdrop
  } shotScreens[] = {{"01-level-1-menu.png", GameCanvas::Menu},
                     {"02-level-1-playing.png", GameCanvas::HUD},
                     {"03-level-1-editor-view.png", GameCanvas::HUD},
                     {"04-level-1-respawned.png", GameCanvas::HUD},
                     {"05-level-1-painted.png", GameCanvas::HUD},
                     {"06-level-1-tank.png", GameCanvas::HUD},
                     {"07-level-1-level-complete.png", GameCanvas::LevelComplete},
                     {"11-level-2-treasure.png", GameCanvas::Treasure},
                     {"16-level-3-missile.png", GameCanvas::HUD},
                     {"17-level-3-game-over.png", GameCanvas::GameOver},
                     {"21-level-3-paused.png", GameCanvas::Pause}};
  for (const auto& shot : shotScreens) {
    SCOPED_TRACE(shot.file);
    // The screen picks the expected colour: plain sky for the HUD, and sky blended with the
    // backdrop's colour for the others.
    const SDL_Color expected = shot.screen == GameCanvas::HUD ? ToSdlColor(sky) : ShadedSky(shot.screen);
    EXPECT_TRUE(ColorNear(PixelOf(dir / shot.file, kSkyX, kSkyY), expected, 4));
  }
  // The editor view is the same frame with the gizmos drawn over it.
  const std::vector<unsigned char> play = PixelsOf(dir / "09-level-2-playing.png");
  const std::vector<unsigned char> editor = PixelsOf(dir / "10-level-2-editor-view.png");
  // Equal sizes keep the indexing below within both buffers. Two unreadable files would both be
  // empty and match here, but then fail the minimum of differing pixels.
  ASSERT_EQ(play.size(), editor.size());
  std::size_t differing = 0;
  // Steps one pixel of four bytes at a time and adds 1 if its red or green differs, so the sum
  // counts pixels, not bytes.
  for (std::size_t i = 0; i < play.size(); i += 4) differing += play[i] != editor[i] || play[i + 1] != editor[i + 1];
  EXPECT_GT(differing, 1000u) << "gizmo pixels";
  // Dividing by 4 turns bytes into pixels: 1080 x 1920 is 2073600 pixels, so fewer than 207360 may
  // differ.
  EXPECT_LT(differing, play.size() / 4 / 10) << "lines over the game, not another picture";
}

TEST_F(DemoScreenshotsTest, ThePreviewWritesASeriesOfItsOwn) {
  std::string dirArgument = dir.string();
  char program[] = "demo";
  char flag[] = "--shots";
  std::vector<char*> argv{program, flag, dirArgument.data(), nullptr};
  int argc = 3;
  demo::Screenshots shots;
  ASSERT_TRUE(shots.TakeOption(argc, argv.data()));
  // The series is named before the preview runs, so its first shot already carries the prefix and
  // the number 01.
  shots.StartSeries("preview");
  demo::PreviewDemo preview(world, shots.Watch([](const std::string&) {}), [](const std::string&) {});
  preview.Run();
  ASSERT_TRUE(preview.Done());
  EXPECT_EQ(ShotNames(), (std::vector<std::string>{"preview-01-panel.png", "preview-02-effect-fountain.png",
                                                   "preview-03-effect-jet.png", "preview-04-info.png",
                                                   "preview-05-effect-flare.png"}));
}

// With argc at 2 the flag is the last argument and no folder follows it. No fixture is used, since
// nothing is drawn or written.
TEST(DemoScreenshots, ShotsWithoutADirectoryAreRefused) {
  char program[] = "demo";
  char flag[] = "--shots";
  std::vector<char*> argv{program, flag, nullptr};
  int argc = 2;
  demo::Screenshots shots;
  EXPECT_FALSE(shots.TakeOption(argc, argv.data()));
}

}  // namespace
}  // namespace desktop::testing
