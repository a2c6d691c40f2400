/*
 * Opens an SDL window with its renderer and takes both down again. The constructor starts video,
 * then fonts, then creates the window and the renderer; if one of the last two fails, it logs the
 * reason and calls Close. The two started flags record what Close has to stop.
 */
#include "desktop/Window.h"

#include "engine/core/Debug.h"

#include <SDL_ttf.h>

#include <string>

namespace desktop {

namespace {
// Call it before any cleanup, since later SDL calls may replace the error text.
void LogFailure(const std::string& what) { engine::Debug::LogError(what + ": " + SDL_GetError()); }
}  // namespace

Window::Window(const WindowOptions& options) {
  videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoStarted_) {
    LogFailure("The desktop window needs SDL video, which did not start");
    return;
  }
  fontsStarted_ = TTF_Init() == 0;
  // Not fatal: the window still opens without fonts.
  if (!fontsStarted_) LogFailure("SDL_ttf did not start; text labels are not drawn");

  const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    LogFailure("The desktop window could not be opened");
    Close();
    return;
  }
  // A software renderer presents through the window system's own framebuffer, not through a GPU renderer.
  if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, options.software ? SDL_RENDERER_SOFTWARE : 0);
  if (!renderer_) {
    LogFailure("The desktop window has no renderer");
    // Clears window_ as well, so a window without a renderer is never left half open.
    Close();
  }
}

Window::~Window() { Close(); }

// Undoes the constructor in reverse, renderer before window and both before SDL video. Resetting
// the pointers and flags makes a second call do nothing, as when the destructor runs after a
// failed opening.
void Window::Close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (fontsStarted_) TTF_Quit();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  fontsStarted_ = false;
  videoStarted_ = false;
}

std::uint32_t Window::Id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

int Window::Width() const {
  int width = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, nullptr);
  return width;
}

int Window::Height() const {
  int height = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, nullptr, &height);
  return height;
}

void Window::Resize(int width, int height) {
  if (window_) SDL_SetWindowSize(window_, width, height);
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace desktop
