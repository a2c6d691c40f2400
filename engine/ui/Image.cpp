#include "engine/ui/Image.h"

#include "engine/core/Debug.h"

#include <cmath>

namespace engine {

AF_REGISTER_TYPE(Image, Graphic, "Engine.Image");

void Image::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) {
    Debug::LogError("An image's fill amount must be a finite number.");
    return;
  }
  fillAmount_ = Clamp01(amount);
}

}  // namespace engine
