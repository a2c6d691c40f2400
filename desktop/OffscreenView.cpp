/*
 * Renders the current world into a hidden window with the software renderer and saves it as a PNG.
 * Each save first matches the window to the engine's screen size, then queues the gizmos if
 * wanted, since queued lines show only in the draw that follows.
 */
#include "desktop/OffscreenView.h"

#include "desktop/FrameCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <utility>

namespace desktop {

namespace {
// SDL_VIDEODRIVER in the environment still wins, e.g. to look at the run under Xvfb.
WindowOptions HiddenAtScreenSize() {
  // SDL picks its video driver when video starts, so the hint is set while the options for window_
  // are still being built.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  WindowOptions options;
  options.hidden = true;
  options.software = true;
  if (engine::World::CurrentOrNull()) {
    options.width = engine::Screen::Width();
    options.height = engine::Screen::Height();
  }
  return options;
}
}  // namespace

OffscreenView::OffscreenView(std::string fontPath) : window_(HiddenAtScreenSize()) {
  if (window_.IsOpen()) renderer_ = std::make_unique<SceneRenderer>(*window_.Renderer(), std::move(fontPath));
}

bool OffscreenView::SaveScreenshot(const std::string& path, bool editorView) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!IsOpen() || !world) return false;
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  if (window_.Width() != width || window_.Height() != height) window_.Resize(width, height);
  if (editorView) gizmos_.Draw(*world, *renderer_, engine::Camera::Main());
  renderer_->Draw();
  return desktop::SaveScreenshot(*window_.Renderer(), path);
}

}  // namespace desktop
