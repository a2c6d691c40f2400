#pragma once
// A static event that belongs to the current world: the event counterpart of
// WorldValue. Declared as a static member of the class it serves,
//   struct RunState { Event<> onGameStart; };
//   static constexpr engine::WorldEvent<&RunState::onGameStart> onGameStart{};
// it subscribes to and raises that event of the current world's RunState, so
// handlers go with their world. Without a world nothing is raised and a
// subscription is refused with a warning (its connection is empty).

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/scene/WorldState.h"

#include <cstddef>
#include <utility>

namespace engine {

template <auto Field>
class WorldEvent;

template <class Holder, class E, E Holder::*Field>
class WorldEvent<Field> {
 public:
  constexpr WorldEvent() = default;

  // As Event::Subscribe: a handler, or an object and its member function.
  template <class... A>
  Connection Subscribe(A&&... args) const {
    E* event = Find();
    if (!event) {
      Debug::LogWarning("There is no world to keep the subscription in; it is dropped.");
      return {};
    }
    return event->Subscribe(std::forward<A>(args)...);
  }
  template <class T, class M>
  bool Unsubscribe(T& object, M method) const {
    E* event = Find();
    return event && event->Unsubscribe(object, method);
  }

  template <class... A>
  void Raise(A&&... args) const {
    if (E* event = Find()) event->Raise(std::forward<A>(args)...);
  }
  bool HasHandlers() const { return HandlerCount() > 0; }
  std::size_t HandlerCount() const {
    const E* event = Find();
    return event ? event->HandlerCount() : 0;
  }

 private:
  static E* Find() {
    WorldState* state = detail::CurrentWorldState();
    return state ? &(state->Get<Holder>().*Field) : nullptr;
  }
};

}  // namespace engine
