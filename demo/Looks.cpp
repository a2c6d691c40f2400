/*
 * Each function only packs its arguments into a closure; nothing is built until an object's chain
 * runs it. Each run of Solid adds another child with a material of its own, so several solids can
 * make up one shape, while the other steps set up components on the object itself.
 */
#include "demo/Looks.h"

#include "builder/ObjectBuilder.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <utility>

namespace demo {

LookStep Solid(engine::MeshShape shape, const engine::Color& color, const engine::Vector3& scale,
               const engine::Vector3& offset) {
  // Captured by value because the step can outlive the arguments, which are often temporaries
  // written in the call.
  return [=](builder::ObjectBuilder& object) {
    auto material = std::make_shared<engine::Material>("Look");
    material->color = color;
    object.Child("Look").At(offset).Scaled(scale).Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
      renderer.shape = shape;
      renderer.SetSharedMaterial(std::move(material));
    });
  };
}

LookStep Backdrop(const engine::Color& color) {
  return [color](builder::ObjectBuilder& object) {
    auto& image = object.Ensure<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
  };
}

LookStep Font(int fontSize, const engine::Color& ink) {
  return [fontSize, ink](builder::ObjectBuilder& object) {
    auto& text = object.Ensure<engine::Text>();
    text.fontSize = fontSize;
    text.color = ink;
  };
}

LookStep Captioned(std::string caption, const ButtonLook& look) {
  return [caption = std::move(caption), look](builder::ObjectBuilder& button) {
    button.Ensure<engine::Image>().color = look.fill;
    // Read when the step runs, so the button's rectangle must be set earlier in the chain: a 300
    // by 90 button gets a 300 by 90 caption.
    const engine::Vector2 size = button.Ensure<engine::RectTransform>().sizeDelta;
    button.Label("Caption", caption, {{0.0f, 0.0f}, size}).With(Font(look.fontSize, look.ink));
  };
}

}  // namespace demo
