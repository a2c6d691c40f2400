#pragma once
// Plays a world in a desktop window: every frame it takes the window's
// events as input, steps the world by the fixed delta of the headless run
// and draws it. The window size (times the screen scale) is the engine's
// screen size, also after a resize. With a record path the session's input is written as an input
// recording when the app ends. The world must outlive the app.

#include "desktop/EditorView.h"
#include "desktop/FrameCapture.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Window.h"
#include "desktop/WindowInput.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class InputRecorder;
class World;
}  // namespace engine

namespace desktop {

struct AppOptions {
  WindowOptions window;
  // Screen pixels per window pixel: 2 plays a 1080 x 1920 screen in a 540 x 960 window.
  float screenScale = 1.0f;
  float frameDelta = 1.0f / 60.0f;  // real seconds a frame, as in the headless run
  bool realTime = true;             // wait for the wall clock between frames; off for tests and screenshots
  std::string recordPath;           // empty: no recording
  std::string fontPath = kDefaultFontPath;
};

class App {
 public:
  App(engine::World& world, AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // False when the window could not be opened (the reason is logged).
  bool IsOpen() const { return renderer_ != nullptr; }
  // Takes the window's events, steps the world one frame (none while the
  // editor view is on) and shows it. False, with nothing stepped, once the
  // window has been closed.
  bool Frame();
  // Frames until the window is closed, or `maxFrames` frames (0: no limit).
  void Run(int maxFrames = 0);
  // Draws the current state as the window shows it and reads the pixels back.
  bool CaptureFrame(FrameCapture& out);
  // The same, written to a PNG file.
  bool SaveScreenshot(const std::string& path);
  // Writes the recording so far; false without a record path or when it cannot be written.
  bool SaveRecording() const;

  // A key of the front end itself: its press runs `action` and reaches
  // neither the game nor the editor view.
  void OnKey(SDL_Keycode key, std::function<void()> action) { keys_.emplace_back(key, std::move(action)); }

  Window& GetWindow() { return window_; }
  SceneRenderer& Renderer() { return *renderer_; }
  WindowInput& Input() { return *input_; }
  EditorView& Editor() { return editor_; }

 private:
  void PollEvents();
  void Handle(const SDL_Event& event);
  bool HandleOwnKey(const SDL_Event& event);
  void MatchScreenToWindow();
  void DrawFrame();

  engine::World& world_;
  AppOptions options_;
  Window window_;
  std::unique_ptr<SceneRenderer> renderer_;
  WindowInput* input_ = nullptr;               // non-owning; owned by the world's input system
  engine::InputRecorder* recorder_ = nullptr;  // non-owning, likewise; none without a record path
  EditorView editor_;
  std::vector<std::pair<SDL_Keycode, std::function<void()>>> keys_;
  bool closed_ = false;
};

}  // namespace desktop
