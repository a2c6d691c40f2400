#pragma once
// A view of the current world's state in a window: the background, the solids
// and lines seen by the main camera, then the UI canvases on top. It draws
// into the renderer's back buffer; presenting (or reading the pixels back) is
// the caller's. Screen pixels are window pixels: the caller keeps the
// engine's screen size equal to the window's.

#include "desktop/SolidDrawer.h"
#include "desktop/UiDrawer.h"
#include "engine/core/Math.h"
#include "engine/editor/GizmoSink.h"

#include <SDL.h>

#include <string>

namespace desktop {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Also the sink of the editor view's gizmos, drawn as debug lines.
class SceneRenderer final : public engine::GizmoSink {
 public:
  explicit SceneRenderer(SDL_Renderer& renderer, std::string fontPath = kDefaultFontPath);

  engine::Color background{0.19f, 0.3f, 0.47f, 1.0f};

  void Draw();
  // A line drawn with the next frame only, in world space (spline outlines and other debug lines).
  void AddDebugLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color) {
    solids_.AddDebugLine(from, to, color);
  }
  void DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color) override {
    AddDebugLine(from, to, color);
  }

 private:
  SDL_Renderer* renderer_;  // non-owning; the window's
  SolidDrawer solids_;
  UiDrawer ui_;
};

}  // namespace desktop
