#pragma once
// The desktop player's editor view, toggled by F1. While it is on, the game
// is frozen (the app does not step the world), every gizmo of the scene is
// drawn over it through the main camera, and key presses go to the editor
// tooling with the ray through the pointer instead of to the game; releases
// still reach the game, so nothing stays held.

#include "engine/core/Math.h"
#include "engine/editor/GizmoPass.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>

#include <functional>

namespace engine {
class World;
}

namespace desktop {

class SceneRenderer;
class WindowInput;

class EditorView {
 public:
  // The editor tooling: a key pressed while the view is on, with the ray from
  // the main camera through the pointer.
  using KeyHandler = std::function<void(engine::KeyCode key, const engine::Ray& pointerRay)>;

  bool Active() const { return active_; }
  void Toggle() { active_ = !active_; }
  void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

  // True when the event is the view's: the toggle key, or any press while it
  // is on. `input` places the pointer in screen pixels.
  bool Handle(const SDL_Event& event, const WindowInput& input);
  // Queues the scene's gizmo lines for the next drawn frame, when the view is on.
  void QueueGizmos(engine::World& world, SceneRenderer& renderer);

 private:
  void Press(engine::KeyCode key) const;

  bool active_ = false;
  engine::Vector2 pointer_{0.0f};  // screen pixels, y up
  KeyHandler keyHandler_;
  engine::GizmoPass pass_;
};

}  // namespace desktop
