/*
 * Copies the renderer's output into a packed RGBA buffer and hands it out as a PNG or as single
 * pixels. Read() comes first: until it has succeeded the size is zero, so SavePng() fails and At()
 * answers transparent black.
 */
#include "desktop/FrameCapture.h"

#include "engine/core/Debug.h"

#include <stb_image_write.h>

#include <cmath>

namespace desktop {

bool FrameCapture::Read(SDL_Renderer& renderer) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(&renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
    engine::Debug::LogError(std::string("The frame has no size to read: ") + SDL_GetError());
    return false;
  }
  // Widened before multiplying, so the byte count is not computed in int.
  rgba_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // RGBA32 is the format whose bytes are R, G, B, A in memory on any machine.
  if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba_.data(), width * 4) != 0) {
    engine::Debug::LogError(std::string("The frame's pixels could not be read: ") + SDL_GetError());
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

bool FrameCapture::SavePng(const std::string& path) const {
  if (width_ == 0 || stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4) == 0) {
    engine::Debug::LogError("The screenshot " + path + " could not be written.");
    return false;
  }
  return true;
}

SDL_Color FrameCapture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Rows follow each other without padding: in an image 100 pixels wide, pixel (3, 2) starts at
  // byte (2 * 100 + 3) * 4 = 812.
  const std::uint8_t* pixel = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x)) * 4];
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

SDL_Color FrameCapture::AtScreenPoint(const engine::Vector2& point) const {
  // Flips y to count rows from the top: at height 960, y 0.5 falls in row 959, the bottom one, and
  // y 960 in row 0.
  return At(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(static_cast<float>(height_) - point.y)));
}

bool SaveScreenshot(SDL_Renderer& renderer, const std::string& path) {
  FrameCapture capture;
  return capture.Read(renderer) && capture.SavePng(path);
}

}  // namespace desktop
