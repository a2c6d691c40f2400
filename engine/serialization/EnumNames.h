#pragma once
// The names files use for the members of an enumeration. Declare them beside
// the enumeration, at global scope:
//   AF_ENUM_NAMES(GameFramework::EC::AnimState, {GameFramework::EC::AnimState::Idle, "Idle"}, ...);
// A field of an enumeration without names does not compile.

#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

}  // namespace engine

#define AF_ENUM_NAMES(Type, ...)                                                  \
  template <>                                                                     \
  struct engine::EnumNames<Type> {                                                \
    static constexpr std::pair<Type, std::string_view> members[] = {__VA_ARGS__}; \
  }
