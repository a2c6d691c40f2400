#pragma once
// A static access point whose value belongs to the current world. Declared as
// a static member of the class it serves,
//   struct RunState { bool gameEnded = false; };
//   static constexpr engine::WorldValue<&RunState::gameEnded> gameEnded{};
// it reads and writes that field of the current world's RunState (see
// World::State), so callers keep writing `GameManager::gameEnded = true`
// while every world starts from the defaults. The proxy itself holds nothing.
// Without a world a read gives the default and a write is refused with a warning.

#include "engine/core/Debug.h"
#include "engine/scene/WorldState.h"

namespace engine {

template <auto Field>
class WorldValue;

template <class Holder, class T, T Holder::*Field>
class WorldValue<Field> {
 public:
  constexpr WorldValue() = default;
  WorldValue(const WorldValue&) = delete;

  operator const T&() const { return Read(); }
  const T& Read() const {
    const T* value = Find();
    return value ? *value : Defaults().*Field;
  }

  // For a reference kept as game state (a Ref): the object it names, as its own Get.
  auto Get() const
    requires requires(const T& value) { value.Get(); }
  {
    return Read().Get();
  }

  const WorldValue& operator=(const T& value) const {
    if (T* current = Writable()) *current = value;
    return *this;
  }
  const WorldValue& operator++() const {
    if (T* current = Writable()) ++*current;
    return *this;
  }

 private:
  static T* Find() {
    WorldState* state = detail::CurrentWorldState();
    return state ? &(state->Get<Holder>().*Field) : nullptr;
  }
  static T* Writable() {
    T* value = Find();
    if (!value) Debug::LogWarning("There is no world to keep the game state in; the change is dropped.");
    return value;
  }
  static const Holder& Defaults() {
    static const Holder defaults{};
    return defaults;
  }
};

}  // namespace engine
