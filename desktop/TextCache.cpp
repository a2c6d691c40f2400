/*
 * Draws text labels from cached textures, one entry per label id and one open font per size. Draw
 * looks up the font and the entry, renders the text again only if the entry no longer matches the
 * label, then copies the tinted texture to the window. Draw also marks the entry, and EndFrame
 * drops the unmarked ones and clears the marks, so it belongs after all of a frame's Draw calls.
 */
#include "desktop/TextCache.h"

#include "desktop/SdlColor.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace desktop {

TextCache::TextCache(SDL_Renderer& renderer, std::string fontPath)
    : renderer_(&renderer), fontPath_(std::move(fontPath)) {}

namespace {
void Release(SDL_Texture*& texture) {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}
}  // namespace

// The renderer and SDL_ttf must still be running here, as textures and fonts are given back to
// them.
TextCache::~TextCache() {
  for (Entry& entry : entries_) Release(entry.texture);
  for (Font& font : fonts_) TTF_CloseFont(font.font);
}

void TextCache::Draw(const engine::Text& label, const SDL_FRect& area, float degrees, SDL_FPoint pivot) {
  if (label.text.empty() || label.fontSize <= 0) return;
  TTF_Font* font = FontOfSize(label.fontSize);
  if (!font) return;
  // The reference lasts only until the next EntryFor, whose push_back may move the entries.
  Entry& entry = EntryFor(label);
  entry.drawn = true;
  const int wrapWidth = std::max(0, static_cast<int>(std::lround(area.w)));
  // A missing texture counts as a change too, so a failed render is tried again at the next Draw.
  if (!entry.texture || entry.text != label.text || entry.fontSize != label.fontSize || entry.wrapWidth != wrapWidth) {
    entry.text = label.text;
    entry.fontSize = label.fontSize;
    entry.wrapWidth = wrapWidth;
    Render(entry, *font);
  }
  if (!entry.texture) return;
  const SDL_Color color = ToSdlColor(label.color);
  SDL_SetTextureColorMod(entry.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(entry.texture, color.a);
  const auto width = static_cast<float>(entry.width);
  const auto height = static_cast<float>(entry.height);
  // Text larger than the area overhangs evenly: at area.x = 100 and area.w = 200, a width of 120
  // starts at 140 and one of 240 at 80.
  const SDL_FRect target{area.x + (area.w - width) * 0.5f, area.y + (area.h - height) * 0.5f, width, height};
  if (degrees == 0.0f) {
    SDL_RenderCopyF(renderer_, entry.texture, nullptr, &target);
    return;
  }
  // SDL takes the centre of rotation relative to the target's top-left corner, not to the window.
  const SDL_FPoint center{pivot.x - target.x, pivot.y - target.y};
  SDL_RenderCopyExF(renderer_, entry.texture, nullptr, &target, degrees, &center, SDL_FLIP_NONE);
}

void TextCache::EndFrame() {
  for (Entry& entry : entries_) {
    if (!entry.drawn) Release(entry.texture);
  }
  // Entries hold raw texture pointers, so the release above has to come first or the textures
  // would leak.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.drawn; });
  for (Entry& entry : entries_) entry.drawn = false;
}

// One failed opening stops further attempts at any size; sizes already open keep working.
TTF_Font* TextCache::FontOfSize(int size) {
  for (const Font& font : fonts_) {
    if (font.size == size) return font.font;
  }
  if (fontFailed_) return nullptr;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), size);
  if (!font) {
    fontFailed_ = true;
    engine::Debug::LogWarning("Font " + fontPath_ + " could not be opened (" + TTF_GetError() +
                              "); text labels are not drawn.");
    return nullptr;
  }
  fonts_.push_back({size, font});
  return font;
}

TextCache::Entry& TextCache::EntryFor(const engine::Text& label) {
  for (Entry& entry : entries_) {
    if (entry.label == label.Id()) return entry;
  }
  entries_.push_back({});
  entries_.back().label = label.Id();
  return entries_.back();
}

// White glyphs, tinted when drawn.
void TextCache::Render(Entry& entry, TTF_Font& font) {
  // Releasing first leaves the texture null if rendering fails, and Draw then skips the label.
  Release(entry.texture);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = entry.wrapWidth > 0
                             ? TTF_RenderUTF8_Blended_Wrapped(&font, entry.text.c_str(), white,
                                                              static_cast<Uint32>(entry.wrapWidth))
                             : TTF_RenderUTF8_Blended(&font, entry.text.c_str(), white);
  if (!surface) return;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  SDL_FreeSurface(surface);
}

}  // namespace desktop
