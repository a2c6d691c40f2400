/*
 * Lets a test put objects in a world, play it frame by frame in a hidden window and judge the
 * colours that come out. A test derives from DesktopTest, fills the world through the Add helpers,
 * calls PlayFrame and passes pixels of the capture to ColorNear or HasHue. The driver has to be
 * chosen before the window opens, so the order of the fixture's members matters.
 */
#pragma once
// A world played in a window of SDL's dummy (off-screen) video driver with the
// software renderer: no display needed, and the same pixels on every machine.
// Helpers build cameras, solids and UI elements and look at drawn pixels.

#include "desktop/App.h"
#include "desktop/FrameCapture.h"
#include "desktop/SdlColor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace desktop::testing {

// Compares red, green and blue separately and ignores alpha. The tolerance is inclusive: at 3, a
// channel of 103 matches 100 and 104 does not. The result carries both colours, so a failed
// expectation prints them.
inline ::testing::AssertionResult ColorNear(const SDL_Color& actual, const SDL_Color& expected, int tolerance = 3) {
  const auto off = [&](Uint8 a, Uint8 b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") is not (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ") within " << tolerance;
  }
  return ::testing::AssertionSuccess();
}

// A flat-shaded solid keeps its hue but not its brightness: the channel of its
// pure colour stays strong and the others stay dark.
enum class Hue { Red, Green, Blue };
inline ::testing::AssertionResult HasHue(const SDL_Color& pixel, Hue hue) {
  const int channels[3] = {pixel.r, pixel.g, pixel.b};
  // The hue's value serves as an index into the channels, so the enumerators must stay in the
  // order red, green, blue.
  const int strong = static_cast<int>(hue);
  for (int i = 0; i < 3; ++i) {
    // The strong channel needs at least 90 and each other at most 30: (120, 20, 30) is red, while
    // (120, 40, 30) is not, because of its green.
    if (i == strong ? channels[i] < 90 : channels[i] > 30) {
      return ::testing::AssertionFailure() << "pixel (" << channels[0] << ", " << channels[1] << ", " << channels[2]
                                           << ") is not of hue " << strong;
    }
  }
  return ::testing::AssertionSuccess();
}

inline engine::Color PureColor(Hue hue) {
  switch (hue) {
    case Hue::Red: return engine::Color::Red();
    case Hue::Green: return engine::Color::Green();
    case Hue::Blue: return engine::Color::Blue();
  }
  // Reached only by a value outside the enumerators; it gives the function a result on every path.
  return engine::Color::White();
}

// SDL reads this hint when its video subsystem starts, so the call must come before the first
// window. The result tells whether the hint was accepted.
inline bool UseOffscreenDriver() { return SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy") == SDL_TRUE; }

class DesktopTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  static AppOptions Options(std::string recordPath = {}) {
    AppOptions options;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.window.hidden = true;
    options.window.software = true;
    options.realTime = false;
    options.recordPath = std::move(recordPath);
    return options;
  }

 protected:
  // A fatal failure in SetUp keeps the test body from running, so tests can use the app without
  // checking it again.
  void SetUp() override { ASSERT_TRUE(app->IsOpen()); }

  // A main camera at `position` looking at `target`.
  engine::Camera& AddCamera(const engine::Vector3& position, const engine::Vector3& target) {
    engine::SceneObject& object = world.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().LookAt(target);
    return object.AddComponent<engine::Camera>();
  }

  engine::MeshRenderer& AddSolid(engine::MeshShape shape, const engine::Vector3& position, const engine::Color& color,
                                 const engine::Vector3& scale = engine::Vec3::One) {
    engine::SceneObject& object = world.CreateObject("Solid");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(shape);
    // Each solid gets a material of its own, so colouring one leaves the others as they are.
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }

  engine::Canvas& AddCanvas(int sortingOrder = 0) {
    auto& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  // A UI element under `parent` with the given anchors, pivot and placement.
  engine::SceneObject& AddElement(engine::Component& parent, const engine::Vector2& anchorMin,
                                  const engine::Vector2& anchorMax, const engine::Vector2& pivot,
                                  const engine::Vector2& position, const engine::Vector2& size) {
    engine::SceneObject& object = world.CreateObject("Element", &parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
  }

  engine::Image& AddFullScreenImage(engine::Canvas& canvas, const engine::Color& color) {
    // Anchors at opposite corners with a zero sizeDelta stretch the element over its whole parent,
    // whatever size that has.
    auto& image = AddElement(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).AddComponent<engine::Image>();
    image.color = color;
    return image;
  }

  // Plays one frame and reads back what the window shows.
  FrameCapture PlayFrame() {
    // These are EXPECTs because an ASSERT cannot be used in a function that returns a value. After
    // a failure the capture is still returned, and the test goes on.
    EXPECT_TRUE(app->Frame());
    FrameCapture capture;
    EXPECT_TRUE(app->CaptureFrame(capture));
    return capture;
  }

  SDL_Color Background() const { return ToSdlColor(app->Renderer().background); }

  // Initialised before `app` because it is declared first, and `app` opens its window in its own
  // initialiser.
  bool driverChosen = UseOffscreenDriver();
  engine::World world;
  // Declared after `world`, which it is built on, so it is also destroyed before it. The pointer
  // lets a test close the app or make another, for instance with a recordPath, while the world
  // stays.
  std::unique_ptr<App> app = std::make_unique<App>(world, Options());
};

}  // namespace desktop::testing
