#pragma once
// The methods level data may name in event-list calls, per class: a name, the
// kind of its one fixed argument (or none) and the call itself. A class
// registers them with AF_REGISTER_METHOD in its source file; subclasses see
// the methods of their bases. Lookups by name happen when level data is read,
// never when an event list is invoked.

#include "engine/core/PersistentCall.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct MethodInfo {
  TypeKey owner = nullptr;
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  TypeKey objectArgument = nullptr;  // the class an object argument must be, for ArgumentKind::Object
  std::function<void(Object& target, const CallArgument& argument)> invoke;
};

class MethodRegistry {
 public:
  static const MethodInfo& Register(MethodInfo info);
  // The method `name` of `type` or of its nearest base that has one.
  static const MethodInfo* Find(TypeKey type, std::string_view name);
  // The methods of `type` itself, in registration order.
  static std::vector<const MethodInfo*> MethodsOf(TypeKey type);
};

namespace detail {

template <class A>
constexpr ArgumentKind ArgumentKindOf() {
  using V = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<V, bool>)
    return ArgumentKind::Bool;
  else if constexpr (std::is_integral_v<V>)
    return ArgumentKind::Int;
  else if constexpr (std::is_floating_point_v<V>)
    return ArgumentKind::Float;
  else if constexpr (std::is_convertible_v<V, std::string>)
    return ArgumentKind::String;
  else
    return ArgumentKind::Object;
}

template <class A>
decltype(auto) ArgumentValue(const CallArgument& argument) {
  using V = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<V, bool>)
    return argument.boolValue;
  else if constexpr (std::is_integral_v<V>)
    return static_cast<V>(argument.intValue);
  else if constexpr (std::is_floating_point_v<V>)
    return static_cast<V>(argument.floatValue);
  else if constexpr (std::is_convertible_v<V, std::string>)
    return (argument.stringValue);
  else
    return static_cast<V*>(dynamic_cast<V*>(argument.objectValue.Get()));
}

template <class T>
struct MethodRegistration {
  // `call(target)`.
  MethodRegistration(std::string_view name, void (*call)(T&)) {
    Add(name, ArgumentKind::None, nullptr,
        [call](Object& target, const CallArgument&) { call(static_cast<T&>(target)); });
  }
  MethodRegistration(std::string_view name, void (T::*call)()) {
    Add(name, ArgumentKind::None, nullptr,
        [call](Object& target, const CallArgument&) { (static_cast<T&>(target).*call)(); });
  }
  // `call(target, argument)`; an object argument arrives as a reference and
  // the call is skipped once that object is gone.
  template <class A>
  MethodRegistration(std::string_view name, void (*call)(T&, A)) {
    Add(name, ArgumentKindOf<A>(), ObjectKey<A>(), [call](Object& target, const CallArgument& argument) {
      Forward<A>(argument, [&](auto&& value) { call(static_cast<T&>(target), value); });
    });
  }
  template <class A>
  MethodRegistration(std::string_view name, void (T::*call)(A)) {
    Add(name, ArgumentKindOf<A>(), ObjectKey<A>(), [call](Object& target, const CallArgument& argument) {
      Forward<A>(argument, [&](auto&& value) { (static_cast<T&>(target).*call)(value); });
    });
  }

 private:
  template <class A>
  static TypeKey ObjectKey() {
    if constexpr (ArgumentKindOf<A>() == ArgumentKind::Object)
      return KeyOf<std::remove_cvref_t<A>>();
    else
      return nullptr;
  }
  template <class A, class F>
  static void Forward(const CallArgument& argument, F&& f) {
    if constexpr (ArgumentKindOf<A>() == ArgumentKind::Object) {
      if (auto* object = ArgumentValue<A>(argument)) f(*object);
    } else {
      f(ArgumentValue<A>(argument));
    }
  }
  static void Add(std::string_view name, ArgumentKind kind, TypeKey objectKey,
                  std::function<void(Object&, const CallArgument&)> invoke) {
    MethodRegistry::Register(MethodInfo{KeyOf<T>(), std::string(name), kind, objectKey, std::move(invoke)});
  }
};

}  // namespace detail

}  // namespace engine

// Lets level data call `Call` on a `Type` by `Name`: a member function or a
// function taking the target first, with no argument or one (bool, integer,
// float, text, or a reference to a scene object or component).
#define AF_REGISTER_METHOD(Type, Name, Call) \
  static const ::engine::detail::MethodRegistration<Type> AF_TYPE_CONCAT(afMethodRegistration_, __LINE__) { Name, Call }
