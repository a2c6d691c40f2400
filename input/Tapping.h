#pragma once
// Reports every press and release of the first finger (or the primary mouse
// button). On release it casts a ray from the main camera through the release
// point and reports the object hit through the static OnTap, shared by all
// instances; the two event lists are how level data reacts to taps. Every
// release is a tap, also the end of a long drag.

#include "engine/core/EventList.h"
#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "input/InputMode.h"

namespace GameFramework::InputFramework {

class Tapping final : public InputMode {
 public:
  // The object under the release point, or none; valid during the call only.
  using NotifyTap = engine::Event<engine::SceneObject*>;

  // Shared by every Tapping of the program.
  static NotifyTap& OnTap();

  engine::EventList<> tapStartEvent;  // invoked at every press
  engine::EventList<> tapEvent;       // invoked at every release, after OnTap

  void Update() override { HandleTapInput(); }

 private:
  void HandleTapInput();
  void FireTapEvent();
};

}  // namespace GameFramework::InputFramework
