#pragma once
// Draws the current world without showing anything, for screenshots of a
// headless run (a replay, a scripted game): a hidden window of SDL's dummy
// video driver, which needs no display, kept at the engine's screen size, with
// the software renderer. Input is left alone: the run keeps its own source.

#include "desktop/SceneRenderer.h"
#include "desktop/Window.h"
#include "engine/editor/GizmoPass.h"

#include <memory>
#include <string>

namespace desktop {

class OffscreenView {
 public:
  explicit OffscreenView(std::string fontPath = kDefaultFontPath);

  // False when SDL could not open the hidden window (the reason is logged).
  bool IsOpen() const { return renderer_ != nullptr; }
  // Draws the current world as it is now and writes it to a PNG file; with
  // `editorView`, as the editor view shows it, every gizmo drawn over it.
  bool SaveScreenshot(const std::string& path, bool editorView = false);

 private:
  Window window_;
  std::unique_ptr<SceneRenderer> renderer_;
  engine::GizmoPass gizmos_;
};

}  // namespace desktop
