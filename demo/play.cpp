// The windowed player: opens the demo in a desktop window from build scene 0
// and plays it at the headless run's fixed frame rate until the window closes.
//
//   play [--record FILE] [--frames N] [--screenshot FILE] [--size WIDTHxHEIGHT] [--level FILE]
//
// --record writes the session's input as a recording that the headless demo
// replays; --frames stops after N frames; --screenshot saves the last frame;
// --size sets the window's size (540 x 960 by default, showing a screen of
// twice that); --level opens a level file (demo/levels/level1.json, say) as
// the only build scene, with the game manager the first level would make.
//
// F1 toggles the editor view: the game freezes and every gizmo of the scene
// is drawn over it; there the pile builder's keys (S places a pile at the
// ground under the pointer, R replaces the last one) build piles. F2 opens the
// effect preview scene, and from there goes back to the first level (not
// with --level, whose build list holds the one file). The window's title
// names the keys.

#include "demo/DemoGame.h"
#include "desktop/App.h"
#include "editor/StackCreatorTool.h"
#include "engine/core/Debug.h"
#include "engine/scene/World.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct PlayOptions {
  desktop::AppOptions app;
  int frames = 0;
  std::string screenshot;
  std::string level;
};

bool ParseSize(const char* text, desktop::WindowOptions& window) {
  int width = 0;
  int height = 0;
  if (std::sscanf(text, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return false;
  window.width = width;
  window.height = height;
  return true;
}

bool Parse(int argc, char** argv, PlayOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) return false;
    ++i;
    if (flag == "--record") {
      options.app.recordPath = value;
    } else if (flag == "--frames") {
      options.frames = std::atoi(value);
      if (options.frames <= 0) return false;
    } else if (flag == "--screenshot") {
      options.screenshot = value;
    } else if (flag == "--level") {
      options.level = value;
    } else if (flag == "--size") {
      if (!ParseSize(value, options.app.window)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  PlayOptions options;
  options.app.window.title = "Action framework demo (F1: editor view, F2: effect preview)";
  // The demo's screens are laid out for a 1080 x 1920 phone; half of it fits a desktop.
  options.app.screenScale = 2.0f;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: play [--record FILE] [--frames N] [--screenshot FILE] [--size WIDTHxHEIGHT] [--level FILE]\n");
    return 2;
  }
  engine::World world;
  engine::Debug::SetConsoleOutput(true);
  if (options.level.empty()) {
    demo::SetUpDemo(world);
  } else {
    options.app.window.title = "Action framework demo (F1: editor view)";
    demo::SetUpDemoLevel(world, options.level);
  }
  desktop::App app(world, options.app);
  if (!app.IsOpen()) return 1;
  app.Editor().SetKeyHandler(
      [](engine::KeyCode key, const engine::Ray& pointerRay) { StackCreatorTool::HandleKey(key, pointerRay); });
  // A level file is played on its own: the preview is a scene of the whole demo's build list.
  if (options.level.empty()) {
    app.OnKey(SDLK_F2, [&world] { demo::TogglePreview(world); });
    std::printf("F1: the editor view (S places a pile, R replaces it); F2: the effect preview and back\n");
  } else {
    std::printf("F1: the editor view (S places a pile, R replaces it)\n");
  }
  app.Run(options.frames);
  if (!options.screenshot.empty() && !app.SaveScreenshot(options.screenshot)) return 1;
  return 0;
}
