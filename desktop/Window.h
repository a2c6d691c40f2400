#pragma once
// A desktop window with its SDL renderer. SDL's video and font subsystems are
// started with the window and stopped with it. Opening may fail (no display):
// the reason is logged and IsOpen reads false.

#include <SDL.h>

#include <cstdint>
#include <string>

namespace desktop {

struct WindowOptions {
  std::string title = "Action framework";
  int width = 540;   // pixels; also the engine's screen size
  int height = 960;
  bool hidden = false;    // for tests and screenshots
  bool software = false;  // SDL's software renderer, no GPU at all: the same pixels on every machine
};

class Window {
 public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool IsOpen() const { return renderer_ != nullptr; }
  // Null when not open.
  SDL_Window* Handle() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  std::uint32_t Id() const;
  // The drawable size in pixels; zero when not open.
  int Width() const;
  int Height() const;
  void Resize(int width, int height);
  void Present();

 private:
  void Close();

  SDL_Window* window_ = nullptr;      // owned
  SDL_Renderer* renderer_ = nullptr;  // owned
  bool videoStarted_ = false;
  bool fontsStarted_ = false;
};

}  // namespace desktop
