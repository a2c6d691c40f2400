#pragma once
// The pixels of a drawn frame, read back from the renderer: for screenshots
// and for tests that look at what a frame shows. Read before presenting: the
// back buffer's content after a present is undefined.

#include "engine/core/Math.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class FrameCapture {
 public:
  // Reads the renderer's current back buffer; false (and logged) on failure.
  bool Read(SDL_Renderer& renderer);
  // Writes the pixels as a PNG file; false (and logged) on failure.
  bool SavePng(const std::string& path) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at window coordinates (origin top-left); transparent black outside.
  SDL_Color At(int x, int y) const;
  // The pixel under an engine screen point (pixels, origin bottom-left, y up)
  // of a window that shows the screen at its own size.
  SDL_Color AtScreenPoint(const engine::Vector2& point) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;  // four bytes a pixel, top row first
};

// Reads the frame drawn so far and writes it as a PNG file.
bool SaveScreenshot(SDL_Renderer& renderer, const std::string& path);

}  // namespace desktop
