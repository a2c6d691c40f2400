/*
 * Connects SDL to the engine: window events become input, the world advances by a fixed delta, and
 * the result is drawn and presented. Frame() polls, steps unless the editor view is active, draws
 * and presents, while Run() repeats it against the clock. An event goes to the first taker among
 * the app's own keys, the editor view and the window input. The input objects belong to the
 * world's input system, so the raw pointers held here are good only while that source stays
 * installed.
 */
#include "desktop/App.h"

#include "engine/core/Debug.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace desktop {

App::App(engine::World& world, AppOptions options)
    : world_(world), options_(std::move(options)), window_(options_.window) {
  // Leaving here keeps renderer_ null, which is what IsOpen() tests, and input_ null, so the
  // destructor does not touch the world's input source.
  if (!window_.IsOpen()) return;
  // Written as a negated comparison so that NaN is caught along with zero and negative scales.
  if (!(options_.screenScale > 0.0f)) {
    engine::Debug::LogError("The screen scale must be positive; the window shows the screen at its own size.");
    options_.screenScale = 1.0f;
  }
  renderer_ = std::make_unique<SceneRenderer>(*window_.Renderer(), options_.fontPath);
  auto input = std::make_unique<WindowInput>();
  // The raw pointer has to be taken before the move below gives the object away.
  input_ = input.get();
  if (options_.recordPath.empty()) {
    world_.Input().SetSource(std::move(input));
  } else {
    recorder_ = &world_.Input().SetSource<engine::InputRecorder>(std::move(input));
  }
  MatchScreenToWindow();
}

App::~App() {
  // The recorder is owned by the input source, so it is saved before that source is replaced.
  if (recorder_) SaveRecording();
  // The source reads this window, which is going.
  if (input_) world_.Input().SetSource(nullptr);
}

bool App::Frame() {
  if (!IsOpen() || closed_) return false;
  PollEvents();
  if (closed_) return false;
  if (!editor_.Active()) world_.Step(options_.frameDelta);
  DrawFrame();
  window_.Present();
  return true;
}

// Paces frames by the wall clock only; the world sees the fixed delta whatever the real time.
void App::Run(int maxFrames) {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const double frameTicks = ticksPerSecond * options_.frameDelta;
  double due = static_cast<double>(SDL_GetPerformanceCounter());
  for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && Frame(); ++frame) {
    if (!options_.realTime) continue;
    // The due time advances by exact ticks instead of restarting from now. At 60 frames a second a
    // wait of 16.67 ms is cut to 16 by the cast below, and the next wait makes up the remainder,
    // so the error does not build up.
    due += frameTicks;
    const double now = static_cast<double>(SDL_GetPerformanceCounter());
    if (now < due) {
      SDL_Delay(static_cast<Uint32>((due - now) / ticksPerSecond * 1000.0));
    } else if (now - due > ticksPerSecond * 0.25) {
      due = now;  // too far behind to catch up: start counting again
    }
  }
}

bool App::CaptureFrame(FrameCapture& out) {
  if (!IsOpen()) return false;
  // Frame() ends by presenting, so the picture is drawn again to give Read() a defined back
  // buffer; the world is not stepped.
  DrawFrame();
  return out.Read(*window_.Renderer());
}

void App::DrawFrame() {
  editor_.QueueGizmos(world_, *renderer_);
  renderer_->Draw();
}

bool App::SaveScreenshot(const std::string& path) {
  FrameCapture capture;
  return CaptureFrame(capture) && capture.SavePng(path);
}

bool App::SaveRecording() const {
  if (!recorder_) return false;
  if (!recorder_->Recording().Save(options_.recordPath)) {
    engine::Debug::LogError("The input recording " + options_.recordPath + " could not be written.");
    return false;
  }
  return true;
}

void App::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void App::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closed_ = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    if (event.window.windowID != window_.Id()) return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) MatchScreenToWindow();
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
  } else if (!HandleOwnKey(event) && !editor_.Handle(event, *input_)) {
    input_->Handle(event);
  }
}

bool App::HandleOwnKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  for (const auto& [key, action] : keys_) {
    if (event.key.keysym.sym != key) continue;
    // Repeats and releases run nothing but still count as handled, so neither the editor view nor
    // the game sees half of a key press.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) action();
    return true;
  }
  return false;
}

void App::MatchScreenToWindow() {
  const int width = window_.Width();
  const int height = window_.Height();
  // A window without area leaves the last valid screen size in force.
  if (width <= 0 || height <= 0) return;
  const float scale = options_.screenScale;
  // A 540 x 960 window at scale 2 gives a 1080 x 1920 screen; the lower bound of 1 keeps a tiny
  // window from rounding to zero.
  world_.Input().State().SetScreenSize(std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
                                       std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale))));
  // Drawing happens in screen pixels; the renderer scales them to the window.
  SDL_RenderSetScale(window_.Renderer(), 1.0f / scale, 1.0f / scale);
  input_->SetWindowSize(width, height, scale);
}

}  // namespace desktop
