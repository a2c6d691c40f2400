#pragma once
// Draws the active root canvases of the current world on top of the scene,
// lowest sortingOrder first (later-created on top among equals). Within a
// canvas parents come before children and earlier children before later ones.
// Images are coloured rectangles (a fill below 1 shows the left part), a
// slider is a dark track with a fill by its value in the colour of its own
// image, and text labels are centred in their rectangles. An element whose
// transform is turned about the screen's z axis is drawn turned by its world
// rotation about its pivot; its children keep their unturned places and turn
// by their own world rotations.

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
  // A turn about the screen's z axis: counterclockwise degrees about a pivot in engine screen points.
  struct Turn {
    float degrees = 0.0f;
    engine::Vector2 pivot{0.0f};
  };

  void DrawObject(const engine::SceneObject& object, const engine::Rect& parentRect);
  void DrawSlider(const engine::SceneObject& object, const engine::Slider& slider, const engine::Rect& rect,
                  const Turn& turn);
  void Fill(const engine::Rect& rect, const engine::Color& color, const Turn& turn);
  void FillTurned(const engine::Rect& rect, const SDL_Color& color, const Turn& turn);
  static Turn TurnOf(const engine::SceneObject& object, const engine::Rect& rect);
  SDL_FRect ToWindow(const engine::Rect& rect) const;
  SDL_FPoint ToWindow(const engine::Vector2& point) const;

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
