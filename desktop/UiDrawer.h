#pragma once
// Draws the active root canvases of the current world on top of the scene,
// lowest sortingOrder first (later-created on top among equals). Within a
// canvas parents come before children and earlier children before later ones.
// Images are coloured rectangles (a fill below 1 shows the left part), a
// slider is a dark track with a fill by its value in the colour of its own
// image, and text labels are centred in their rectangles.

#include "desktop/TextCache.h"
#include "engine/core/Math.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {
class Canvas;
class SceneObject;
class Slider;
}  // namespace engine

namespace desktop {

class UiDrawer {
 public:
  UiDrawer(SDL_Renderer& renderer, std::string fontPath);

  void Draw();

 private:
  void DrawObject(const engine::SceneObject& object, const engine::Rect& parentRect);
  void DrawSlider(const engine::SceneObject& object, const engine::Slider& slider, const engine::Rect& rect);
  void Fill(const engine::Rect& rect, const engine::Color& color);
  SDL_FRect ToWindow(const engine::Rect& rect) const;

  struct RootCanvas {
    int sortingOrder;
    std::size_t created;    // rank in creation order
    engine::Canvas* canvas;  // non-owning; valid during the frame's drawing
  };

  SDL_Renderer* renderer_;  // non-owning; the window's
  TextCache text_;
  float windowHeight_ = 0.0f;
  std::vector<RootCanvas> canvases_;
};

}  // namespace desktop
