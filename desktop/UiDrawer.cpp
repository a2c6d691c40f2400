/*
 * Paints the UI by walking each root canvas's object tree recursively. Draw collects and sorts the
 * roots, then DrawObject computes an object's rectangle from its parent's, paints its slider or
 * image, then its text, and descends into the children. Rectangles and turns stay in engine
 * coordinates, y up, until ToWindow flips them, which relies on the windowHeight_ that Draw sets
 * first. Text goes through the TextCache, whose frame is closed once all roots are painted.
 */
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
#include <cmath>
#include <numbers>
#include <utility>

namespace desktop {

namespace {

const engine::Color kSliderTrack{0.12f, 0.12f, 0.14f, 0.85f};
const engine::Color kSliderFill{0.35f, 0.8f, 0.35f, 1.0f};
// Smaller turns are drawn straight, pixel for pixel.
constexpr float kLeastTurnDegrees = 1e-3f;
// The two triangles of a quad whose corners go round.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Gives null for a component that is missing, no longer live or disabled, so callers need a single
// test.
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
      // The size before the push serves as the rank: 0 for the first canvas kept, 1 for the next.
      canvases_.push_back({canvas.sortingOrder, canvases_.size(), &canvas});
    }
  });
  // By order, then by creation (std::stable_sort would allocate every frame).
  std::sort(canvases_.begin(), canvases_.end(), [](const RootCanvas& a, const RootCanvas& b) {
    // The rank makes the order total, so the unstable sort cannot shuffle equals: orders 5, 0, 0
    // with ranks 0, 1, 2 are drawn as ranks 1, 2, 0.
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.created < b.created;
  });
  const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), windowHeight_};
  for (const RootCanvas& root : canvases_) DrawObject(root.canvas->Owner(), screen);
  text_.EndFrame();
}

void UiDrawer::DrawObject(const engine::SceneObject& object, const engine::Rect& parentRect) {
  const engine::Rect rect = engine::RectTransform::ObjectRect(object, parentRect);
  const Turn turn = TurnOf(object, rect);
  // A slider takes the place of the object's image, which then only lends its colour to the fill.
  if (const auto* slider = EnabledComponent<engine::Slider>(object)) {
    DrawSlider(object, *slider, rect, turn);
  } else if (const auto* image = EnabledComponent<engine::Image>(object)) {
    engine::Rect filled = rect;
    // x stays put, so the left part remains: a width of 200 at 0.25 becomes 50. The turn's pivot
    // was taken from the full rectangle, so a partly filled image turns in place with its frame.
    filled.width *= image->FillAmount();
    Fill(filled, image->color, turn);
  }
  if (const auto* label = EnabledComponent<engine::Text>(object)) {
    // The window's y runs down, so its angles turn the other way.
    text_.Draw(*label, ToWindow(rect), -turn.degrees, ToWindow(turn.pivot));
  }
  for (const engine::Transform* child : object.GetTransform().Children()) {
    const engine::SceneObject& childObject = child->Owner();
    // A template kept under a screen (a button to copy) is stored, never shown.
    if (childObject.IsLive() && childObject.ActiveSelf() && !childObject.IsTemplate()) DrawObject(childObject, rect);
  }
}

void UiDrawer::DrawSlider(const engine::SceneObject& object, const engine::Slider& slider, const engine::Rect& rect,
                          const Turn& turn) {
  Fill(rect, kSliderTrack, turn);
  const auto* image = EnabledComponent<engine::Image>(object);
  engine::Rect filled = rect;
  // Clamping keeps the fill within the track.
  filled.width *= engine::Clamp01(slider.NormalizedValue());
  Fill(filled, image ? image->color : kSliderFill, turn);
}

void UiDrawer::Fill(const engine::Rect& rect, const engine::Color& color, const Turn& turn) {
  // Also ends the drawing of an empty fill, such as a slider at 0.
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const SDL_Color sdl = ToSdlColor(color);
  if (turn.degrees != 0.0f) {
    FillTurned(rect, sdl, turn);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, sdl.r, sdl.g, sdl.b, sdl.a);
  const SDL_FRect area = ToWindow(rect);
  SDL_RenderFillRectF(renderer_, &area);
}

void UiDrawer::FillTurned(const engine::Rect& rect, const SDL_Color& color, const Turn& turn) {
  const float radians = turn.degrees * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const engine::Vector2 low = rect.Min();
  const engine::Vector2 high = rect.Max();
  const engine::Vector2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 offset = corners[i] - turn.pivot;
    // Turns counterclockwise while y still points up, and flips to the window afterwards. At 90
    // degrees about (100, 100), the corner (120, 100) has offset (20, 0), turns to (0, 20) and
    // lands at (100, 120), which is y = 840 in a window 960 high.
    const engine::Vector2 turned{offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine};
    vertices[i] = {ToWindow(turn.pivot + turned), color, {0.0f, 0.0f}};
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kQuadIndices, 6);
}

UiDrawer::Turn UiDrawer::TurnOf(const engine::SceneObject& object, const engine::Rect& rect) {
  // The angle is read from where the world rotation takes the x axis, projected onto the screen
  // plane.
  const engine::Vector3 right = object.GetTransform().Rotation() * engine::Vec3::Right;
  const float degrees = std::atan2(right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
  // Written as a negation so that a NaN angle also counts as no turn. The exact 0 returned here is
  // what Fill and TextCache::Draw compare against.
  if (!(std::abs(degrees) >= kLeastTurnDegrees)) return {};
  const auto* placement = object.GetComponent<engine::RectTransform>();
  // The pivot is a fraction of the rectangle: 0.5 with x = 100 and width 200 gives 200. Without a
  // RectTransform the centre is used.
  const engine::Vector2 pivot =
      placement ? engine::Vector2{rect.x + placement->pivot.x * rect.width, rect.y + placement->pivot.y * rect.height}
                : rect.Center();
  return {degrees, pivot};
}

// The engine's rectangles have their origin bottom-left, the window's top-left.
SDL_FRect UiDrawer::ToWindow(const engine::Rect& rect) const {
  // The window wants the top edge: in a height of 960, a rectangle at y = 100 and 50 high starts
  // at 810.
  return {rect.x, windowHeight_ - rect.y - rect.height, rect.width, rect.height};
}

SDL_FPoint UiDrawer::ToWindow(const engine::Vector2& point) const { return {point.x, windowHeight_ - point.y}; }

}  // namespace desktop
