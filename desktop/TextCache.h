#pragma once
// Text labels rendered with SDL2_ttf into textures that are kept until their
// text, size or wrap width changes or they go a frame without being drawn, so
// that a steady screen renders no text at all. The colour is applied when
// drawing, so a colour change re-renders nothing.

#include "engine/core/Object.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace desktop {

class TextCache {
 public:
  TextCache(SDL_Renderer& renderer, std::string fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Draws the label centred in `area` (window pixels), wrapped to its width,
  // turned `degrees` clockwise about `pivot` (window pixels).
  void Draw(const engine::Text& label, const SDL_FRect& area, float degrees = 0.0f, SDL_FPoint pivot = {});
  // Releases the textures of labels not drawn since the last call.
  void EndFrame();

 private:
  struct Entry {
    engine::ObjectId label;
    std::string text;
    int fontSize = 0;
    int wrapWidth = 0;
    SDL_Texture* texture = nullptr;  // owned
    int width = 0;
    int height = 0;
    bool drawn = false;
  };
  struct Font {
    int size = 0;
    TTF_Font* font = nullptr;  // owned
  };

  TTF_Font* FontOfSize(int size);
  Entry& EntryFor(const engine::Text& label);
  void Render(Entry& entry, TTF_Font& font);

  SDL_Renderer* renderer_;  // non-owning; the window's
  std::string fontPath_;
  std::vector<Font> fonts_;
  std::vector<Entry> entries_;
  bool fontFailed_ = false;  // reported once
};

}  // namespace desktop
