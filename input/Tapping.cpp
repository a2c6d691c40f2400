/*
 * Reports presses and releases of the first touch or the primary mouse button. A press only
 * invokes tapStartEvent. A release goes through FireTapEvent, which picks the screen point, looks
 * up the object under it by a ray from the main camera, raises the shared OnTap and then invokes
 * tapEvent.
 */
#include "input/Tapping.h"

#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/FieldDeclaration.h"

#include <limits>

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(Tapping, InputMode, "GameFramework.InputFramework.Tapping");
AF_REGISTER_FIELDS(Tapping, InputMode);

namespace {

bool FirstTouchIs(engine::TouchPhase phase) {
  return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == phase;
}

// The scene object of the first collider under `screenPoint`, or none.
engine::SceneObject* ObjectUnder(const engine::Vector2& screenPoint) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Debug::LogWarning("Tapping found no camera tagged MainCamera; the tap hits nothing.");
    return nullptr;
  }
  engine::RaycastHit hit;
  const float unlimited = std::numeric_limits<float>::infinity();
  // The hit is read only after the ray succeeds, since a miss leaves no collider to ask for its
  // owner.
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), unlimited, hit)) return nullptr;
  return &hit.collider->Owner();
}

}  // namespace

void Tapping::HandleTapInput() {
  // Touch and mouse are joined in one condition, so a frame in which both report a press invokes
  // the event once.
  if (FirstTouchIs(engine::TouchPhase::Began) || engine::Input::GetMouseButtonDown(0)) tapStartEvent.Invoke();
  if (FirstTouchIs(engine::TouchPhase::Ended) || engine::Input::GetMouseButtonUp(0)) FireTapEvent();
}

void Tapping::FireTapEvent() {
  const engine::Vector3 pointer = engine::Input::MousePosition();
  const engine::Vector2 screenPoint =
      engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Vector2(pointer.x, pointer.y);
  engine::SceneObject* tappedObject = ObjectUnder(screenPoint);
  // A tap on nothing is still raised, with a null object, so handlers must check for it.
  if (OnTap().HasHandlers()) OnTap().Raise(tappedObject);
  tapEvent.Invoke();
}

void Tapping::DeclareFields(engine::FieldDeclaration<Tapping>& fields) {
  fields.Add("tapStartEvent", &Tapping::tapStartEvent);
  fields.Add("tapEvent", &Tapping::tapEvent);
}

}  // namespace GameFramework::InputFramework
