// A real X11 window, as `make play` opens one: under an Xvfb display that the
// test starts and stops itself.

#include "DesktopFixture.h"

#include "engine/render/Screen.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

// On X11, SDL starts D-Bus, which keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace desktop::testing {
namespace {

// Xvfb on a display number it picks itself, so that parallel tests never meet.
class XvfbDisplay {
 public:
  XvfbDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string fd = std::to_string(fds[1]);
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("800x600x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes its display number once it takes connections.
    pollfd ready{fds[0], POLLIN, 0};
    char number[16] = {};
    if (pid_ > 0 && poll(&ready, 1, 20000) == 1 && read(fds[0], number, sizeof number - 1) > 0) {
      name_ = ":" + std::to_string(std::atoi(number));
    }
    close(fds[0]);
  }
  ~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // Empty when Xvfb did not start.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};

TEST(Xvfb, WindowShowsTheSceneAndFollowsAResize) {
  XvfbDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  setenv("DISPLAY", display.Name().c_str(), 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");

  engine::World world;
  AppOptions options;
  options.window.width = 320;
  options.window.height = 240;
  options.window.software = true;
  options.realTime = false;
  {
    App app(world, options);
    ASSERT_TRUE(app.IsOpen());
    engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    const auto& camera = cameraObject.AddComponent<engine::Camera>();
    engine::SceneObject& box = world.CreateObject("Box");
    box.GetTransform().SetPosition({2, 1, 0});
    box.AddComponent<engine::MeshRenderer>().GetMaterial()->color = engine::Color::Red();
    // A green bar along the bottom edge, whatever the window's width.
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& bar = world.CreateObject("Bar", &canvas.GetTransform());
    auto& rect = bar.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, 10};
    bar.AddComponent<engine::Image>().color = engine::Color::Green();

    ASSERT_TRUE(app.Frame());
    FrameCapture frame;
    ASSERT_TRUE(app.CaptureFrame(frame));
    const engine::Vector3 boxAt = camera.WorldToScreenPoint({2, 1, 0});
    EXPECT_TRUE(HasHue(frame.AtScreenPoint({boxAt.x, boxAt.y}), Hue::Red));
    EXPECT_TRUE(ColorNear(frame.AtScreenPoint({5, 5}), {0, 255, 0, 255}));

    // The X server answers a resize with an event some frames later; a loaded
    // machine may take a while, so the bound is generous.
    app.GetWindow().Resize(400, 300);
    for (int frames = 0; frames < 1200 && engine::Screen::Width() != 400; ++frames) {
      ASSERT_TRUE(app.Frame());
      SDL_Delay(5);
    }
    ASSERT_EQ(engine::Screen::Width(), 400);
    ASSERT_EQ(engine::Screen::Height(), 300);
    ASSERT_TRUE(app.CaptureFrame(frame));
    EXPECT_EQ(frame.Width(), 400);
    EXPECT_TRUE(ColorNear(frame.AtScreenPoint({395, 5}), {0, 255, 0, 255}));
  }
}

}  // namespace
}  // namespace desktop::testing
