#pragma once
// The scene's UI event dispatcher. In its frame update, on a frame where the
// primary pointer or a touch goes down, it finds the topmost UI element under
// that point and calls OnPointerDown on every live component of the element's
// object. A scene without one delivers no pointer-down at all; with several,
// only the current one dispatches.
//
// UI elements: objects with a RectTransform and an enabled Button, or an
// enabled Image or Text with raycastTarget, active in a canvas hierarchy. Top
// to bottom: canvases by sortingOrder, then later-created first; within a
// canvas, later in depth-first child order first (children over parents,
// later siblings over earlier ones).

#include "engine/scene/Component.h"
#include "engine/scene/InstanceList.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace engine {

class Canvas;
class SceneObject;

class EventSystem final : public Component, public InstanceList<EventSystem> {
 public:
  // The first enabled dispatcher on an active object; null when there is none.
  static EventSystem* Current();

  // The topmost UI element's object at `position`; null when none is there.
  SceneObject* RaycastTopmost(const Vector2& position);

  void Update() override;
  UpdatePhase Phases() const override { return UpdatePhase::Frame; }

 private:
  void Dispatch(const PointerEvent& event);

  std::vector<Canvas*> canvases_;    // scratch of one raycast
  std::vector<ObjectId> receivers_;  // scratch of one dispatch, by id: callbacks may destroy them
};

}  // namespace engine
