/*
 * Keeps the fill amount finite and within 0 to 1, and declares the image's serialized fields.
 */
#include "engine/ui/Image.h"

#include "engine/core/Debug.h"
#include "engine/serialization/FieldDeclaration.h"

#include <cmath>

namespace engine {

AF_REGISTER_TYPE(Image, Graphic, "Engine.Image");
AF_REGISTER_FIELDS(Image, Graphic);

void Image::SetFillAmount(float amount) {
  // NaN has no order against the bounds, so it is refused before clamping and the old amount
  // stays.
  if (!std::isfinite(amount)) {
    Debug::LogError("An image's fill amount must be a finite number.");
    return;
  }
  fillAmount_ = Clamp01(amount);
}

void Image::DeclareFields(FieldDeclaration<Image>& fields) {
  fields.Add("sprite", &Image::sprite);
  fields.Add("fillAmount", &Image::FillAmount, &Image::SetFillAmount).Range(0.0, 1.0);
}

}  // namespace engine
