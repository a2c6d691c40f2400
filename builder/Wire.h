#pragma once
// Event-list wiring for level data. The calls hold every object they reach by
// Ref, never by pointer: a call whose target (or argument) is gone is skipped,
// and in a copy of a template the references into the template point at the copy.

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

#include <utility>

namespace builder {

// Adds to `list` a call on `target`: `call(target, args...)`.
template <class T, class... Args, class Call>
void Wire(engine::EventList<Args...>& list, T& target, Call&& call) {
  list.template AddListener<T>(target, std::forward<Call>(call));
}

// Adds to `list` a call on `target` that also reaches `other`: `call(target, other, args...)`.
template <class T, class U, class... Args, class Call>
void Wire(engine::EventList<Args...>& list, T& target, U& other, Call&& call) {
  list.template AddListener<T>(
      target, [other = engine::Ref<U>(other), call = std::forward<Call>(call)](T& receiver, Args... args) {
        if (U* reached = other.Get()) call(receiver, *reached, args...);
      });
}

}  // namespace builder
