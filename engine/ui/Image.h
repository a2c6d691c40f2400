#pragma once
// A UI image; fillAmount is the shown fraction of a filled image.

#include "engine/ui/Graphic.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>

namespace engine {

class Image final : public Graphic {
 public:
  static void DeclareFields(FieldDeclaration<Image>& fields);
  std::string sprite;  // sprite name; empty for none

  float FillAmount() const { return fillAmount_; }
  // Clamped into [0, 1]; a non-finite amount is refused.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
