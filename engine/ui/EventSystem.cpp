/*
 * Each frame the current event system turns new presses into OnPointerDown calls. Update takes the
 * primary pointer first and then the touches, and Dispatch raycasts for the topmost target and
 * calls its components. The raycast walks the root canvases from top to bottom and passes each
 * object's rectangle down to its children. Listeners may destroy components, this one included, so
 * receivers are held by id and the event system checks that it still exists after each call.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldInternals.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>

namespace engine {

AF_REGISTER_TYPE(EventSystem, Component, "Engine.EventSystem");
AF_REGISTER_NO_FIELDS(EventSystem, Component);

namespace {
// One enabled button or one enabled graphic with raycastTarget is enough; an object without a
// RectTransform is no target, though its children may be.
bool IsPointerTarget(const SceneObject& object) {
  if (!object.GetComponent<RectTransform>()) return false;
  for (const Component* component : object.Components()) {
    if (!component->IsLive() || !component->IsActiveAndEnabled()) continue;
    if (dynamic_cast<const Button*>(component)) return true;
    if (const auto* graphic = dynamic_cast<const Graphic*>(component); graphic && graphic->raycastTarget) return true;
  }
  return false;
}

// Topmost first: later children (and their subtrees) before earlier ones, children before their parent.
// The caller has checked that the parents are active.
SceneObject* TopmostUnder(SceneObject& object, const Rect& parentRect, const Vector2& position) {
  // An inactive object hides its whole subtree, so the walk stops here without visiting the
  // children.
  if (!object.IsLive() || !object.ActiveSelf()) return nullptr;
  const Rect rect = RectTransform::ObjectRect(object, parentRect);
  const auto& children = object.GetTransform().Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (SceneObject* hit = TopmostUnder((*child)->Owner(), rect, position)) return hit;
  }
  // The object's own rectangle is tested after its children and does not clip them, so a child
  // reaching outside its parent can still be hit there.
  return IsPointerTarget(object) && rect.Contains(position) ? &object : nullptr;
}
}  // namespace

EventSystem* EventSystem::Current() {
  return FindFirst([](const EventSystem& system) { return IsEnabledInCurrentWorld(system); });
}

SceneObject* EventSystem::RaycastTopmost(const Vector2& position) {
  canvases_.clear();
  InstanceList<Canvas>::ForEach([this](Canvas& canvas) {
    if (IsEnabledInCurrentWorld(canvas) && canvas.IsRootCanvas()) canvases_.push_back(&canvas);
  });
  // Later-created first, then by sorting order, highest first.
  std::reverse(canvases_.begin(), canvases_.end());
  // The sort must be stable to keep the reversed order among equals. Canvases A, B, C created in
  // that order with sorting orders 0, 1, 0 become C, B, A and then B, C, A.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (const Canvas* canvas : canvases_) {
    // The empty parent rectangle has no effect, because ObjectRect gives a root canvas the full
    // screen.
    if (SceneObject* hit = TopmostUnder(canvas->Owner(), Rect{}, position)) return hit;
  }
  return nullptr;
}

void EventSystem::Update() {
  // With several event systems enabled, this keeps one press from being delivered by each of them.
  if (Current() != this) return;
  const InputState& input = Owner().GetWorld().Input().State();
  const Ref<EventSystem> self(this);
  if (input.PointerDown()) {
    Dispatch({input.PointerPosition(), input.PointerFingerId()});
    if (!self.Get()) return;
  }
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch& touch = *input.GetTouch(i);
    if (touch.phase != TouchPhase::Began) continue;
    // The finger that pressed the pointer this frame was dispatched above.
    if (input.PointerDown() && touch.fingerId == input.PointerFingerId()) continue;
    Dispatch({touch.position, touch.fingerId});
    if (!self.Get()) return;
  }
}

void EventSystem::Dispatch(const PointerEvent& event) {
  const SceneObject* target = RaycastTopmost(event.position);
  if (!target) return;
  // The ids are collected before the first call, so components added by a listener do not hear
  // this press.
  receivers_.clear();
  for (const Component* component : target->Components()) {
    if (component->IsLive()) receivers_.push_back(component->Id());
  }
  World& world = Owner().GetWorld();
  const Ref<EventSystem> self(this);
  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    // Resolved again just before its call, since an earlier receiver may have destroyed this one.
    auto* receiver = static_cast<Component*>(world.Resolve(receivers_[i]));
    if (!receiver || !receiver->IsLive()) continue;
    WorldInternals::Guard(world, [receiver, &event] { receiver->OnPointerDown(event); });
    // This must come before the loop condition, which reads receivers_, a member that goes away
    // with the event system.
    if (!self.Get()) return;
  }
}

}  // namespace engine
