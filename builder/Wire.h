#pragma once
// Event-list wiring for level data. The calls hold every object they reach by
// Ref, never by pointer: a call whose target (or argument) is gone is skipped,
// and in a copy of a template the references into the template point at the copy.
// Wire adds closures, which level files cannot hold; Call names a registered
// method, which they can.

#include "engine/core/EventList.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

namespace detail {
// The call of `method` on `target` with `argument`; none, with an error
// logged, when the target's class has no such method or the argument does not fit it.
std::optional<engine::PersistentCall> NamedCall(engine::Object& target, std::string_view method,
                                                engine::CallArgument argument);

template <class A>
engine::CallArgument ArgumentOf(A&& value) {
  using V = std::remove_cvref_t<A>;
  engine::CallArgument argument;
  argument.kind = engine::detail::ArgumentKindOf<V>();
  if constexpr (std::is_same_v<V, bool>) argument.boolValue = value;
  else if constexpr (std::is_integral_v<V>) argument.intValue = static_cast<int>(value);
  else if constexpr (std::is_floating_point_v<V>) argument.floatValue = static_cast<float>(value);
  else if constexpr (std::is_convertible_v<V, std::string>) argument.stringValue = std::string(value);
  else argument.objectValue = engine::Ref<engine::Object>(&value);
  return argument;
}
}  // namespace detail

// Adds to `list` a call that level files can hold: the method registered
// under `method` on `target`'s class (AF_REGISTER_METHOD), with no argument or
// with `argument` (a bool, integer, float, text, or a scene object or
// component, held by Ref). False, with an error logged and nothing added,
// when the class has no such method or the argument does not fit it.
template <class... Args>
bool Call(engine::EventList<Args...>& list, engine::Object& target, std::string_view method) {
  auto call = detail::NamedCall(target, method, {});
  if (call) list.AddPersistentCall(std::move(*call));
  return call.has_value();
}
template <class... Args, class A>
bool Call(engine::EventList<Args...>& list, engine::Object& target, std::string_view method, A&& argument) {
  auto call = detail::NamedCall(target, method, detail::ArgumentOf(std::forward<A>(argument)));
  if (call) list.AddPersistentCall(std::move(*call));
  return call.has_value();
}

}  // namespace builder
