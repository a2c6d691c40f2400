/*
 * Filters events for the editor view: F1 toggles it, and while it is on, mouse motion updates a
 * stored pointer and key presses reach the key handler with a ray through that pointer. A false
 * result from Handle() lets the event go on to the game's input.
 */
#include "desktop/EditorView.h"

#include "desktop/SceneRenderer.h"
#include "desktop/WindowInput.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace desktop {

namespace {
bool IsRelease(Uint32 type) { return type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP || type == SDL_KEYUP; }
}  // namespace

bool EditorView::Handle(const SDL_Event& event, const WindowInput& input) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1) {
    if (!event.key.repeat) Toggle();
    return true;
  }
  if (!active_) return false;
  if (event.type == SDL_MOUSEMOTION) {
    pointer_ = input.FromWindow(event.motion.x, event.motion.y);
  } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    Press(WindowInput::KeyFor(event.key.keysym.sym));
  }
  // A key held when the view opens is released through here, so the game still learns of it;
  // everything else is swallowed.
  return !IsRelease(event.type);
}

void EditorView::QueueGizmos(engine::World& world, SceneRenderer& renderer) {
  if (active_) pass_.Draw(world, renderer, engine::Camera::Main());
}

void EditorView::Press(engine::KeyCode key) const {
  if (key == engine::KeyCode::None || !keyHandler_) return;
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Debug::LogWarning("The editor view has no main camera to point with.");
    return;
  }
  keyHandler_(key, camera->ScreenPointToRay(pointer_));
}

}  // namespace desktop
