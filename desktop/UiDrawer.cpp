#include "desktop/UiDrawer.h"

#include "desktop/SdlColor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <utility>

namespace desktop {

namespace {

const engine::Color kSliderTrack{0.12f, 0.12f, 0.14f, 0.85f};
const engine::Color kSliderFill{0.35f, 0.8f, 0.35f, 1.0f};

template <class T>
const T* EnabledComponent(const engine::SceneObject& object) {
  const T* component = object.GetComponent<T>();
  return component && component->IsLive() && component->Enabled() ? component : nullptr;
}

}  // namespace

UiDrawer::UiDrawer(SDL_Renderer& renderer, std::string fontPath)
    : renderer_(&renderer), text_(renderer, std::move(fontPath)) {}

void UiDrawer::Draw() {
  windowHeight_ = static_cast<float>(engine::Screen::Height());
  canvases_.clear();
  engine::Canvas::ForEach([this](engine::Canvas& canvas) {
    if (engine::IsEnabledInCurrentWorld(canvas) && canvas.IsRootCanvas()) {
      canvases_.push_back({canvas.sortingOrder, canvases_.size(), &canvas});
    }
  });
  // By order, then by creation (std::stable_sort would allocate every frame).
  std::sort(canvases_.begin(), canvases_.end(), [](const RootCanvas& a, const RootCanvas& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.created < b.created;
  });
  const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), windowHeight_};
  for (const RootCanvas& root : canvases_) DrawObject(root.canvas->Owner(), screen);
  text_.EndFrame();
}

void UiDrawer::DrawObject(const engine::SceneObject& object, const engine::Rect& parentRect) {
  const engine::Rect rect = engine::RectTransform::ObjectRect(object, parentRect);
  if (const auto* slider = EnabledComponent<engine::Slider>(object)) {
    DrawSlider(object, *slider, rect);
  } else if (const auto* image = EnabledComponent<engine::Image>(object)) {
    engine::Rect filled = rect;
    filled.width *= image->FillAmount();
    Fill(filled, image->color);
  }
  if (const auto* label = EnabledComponent<engine::Text>(object)) text_.Draw(*label, ToWindow(rect));
  for (const engine::Transform* child : object.GetTransform().Children()) {
    const engine::SceneObject& childObject = child->Owner();
    if (childObject.IsLive() && childObject.ActiveSelf()) DrawObject(childObject, rect);
  }
}

void UiDrawer::DrawSlider(const engine::SceneObject& object, const engine::Slider& slider, const engine::Rect& rect) {
  Fill(rect, kSliderTrack);
  const auto* image = EnabledComponent<engine::Image>(object);
  engine::Rect filled = rect;
  filled.width *= engine::Clamp01(slider.NormalizedValue());
  Fill(filled, image ? image->color : kSliderFill);
}

void UiDrawer::Fill(const engine::Rect& rect, const engine::Color& color) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const SDL_Color sdl = ToSdlColor(color);
  SDL_SetRenderDrawColor(renderer_, sdl.r, sdl.g, sdl.b, sdl.a);
  const SDL_FRect area = ToWindow(rect);
  SDL_RenderFillRectF(renderer_, &area);
}

// The engine's rectangles have their origin bottom-left, the window's top-left.
SDL_FRect UiDrawer::ToWindow(const engine::Rect& rect) const {
  return {rect.x, windowHeight_ - rect.y - rect.height, rect.width, rect.height};
}

}  // namespace desktop
