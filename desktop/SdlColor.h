#pragma once
// Engine colours (floats in [0, 1]) as SDL's bytes.

#include "engine/core/Math.h"

#include <SDL.h>

namespace desktop {

inline Uint8 ColorByte(float channel) { return static_cast<Uint8>(engine::Clamp01(channel) * 255.0f + 0.5f); }

inline SDL_Color ToSdlColor(const engine::Color& color) {
  return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
}

}  // namespace desktop
