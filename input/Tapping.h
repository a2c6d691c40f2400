#pragma once
// Reports every press and release of the first finger (or the primary mouse
// button). On release it casts a ray from the main camera through the release
// point and reports the object hit through the static OnTap, shared by all
// instances of the world; the two event lists are how level data reacts to taps. Every
// release is a tap, also the end of a long drag.

#include "engine/core/EventList.h"
#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldEvent.h"
#include "input/InputMode.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::InputFramework {

class Tapping final : public InputMode {
 public:
  static void DeclareFields(engine::FieldDeclaration<Tapping>& fields);
  // The object under the release point, or none; valid during the call only.
  using NotifyTap = engine::Event<engine::SceneObject*>;

 private:
  // The game state of a run, kept by its world.
  struct RunState {
    NotifyTap onTap;
  };

 public:
  // Shared by every Tapping of the world.
  static constexpr engine::WorldEvent<&RunState::onTap> OnTap() { return {}; }

  engine::EventList<> tapStartEvent;  // invoked at every press
  engine::EventList<> tapEvent;       // invoked at every release, after OnTap

  void Update() override { HandleTapInput(); }

 private:
  void HandleTapInput();
  void FireTapEvent();
};

}  // namespace GameFramework::InputFramework
