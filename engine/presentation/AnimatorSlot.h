#pragma once
// An animator parameter found once by its name and kind (Animator::Resolve),
// so that a set made every frame does not search for it again. It addresses
// its parameter only in the animator that gave it, and there for good: an
// animator never removes or moves a parameter, and neither ClearHistory nor a
// new runtime controller touches them. Anywhere else (a copy, another
// animator, or the same one given the slot before its world adopted it) the
// slot acts by its name, with the same effect as the by-name call.

#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AnimatorParameterKind : std::uint8_t { Bool, Trigger, Float };

class AnimatorSlot {
 public:
  // Names the bool "": resolve a slot before using it.
  AnimatorSlot() = default;

  const std::string& Name() const { return name_; }
  AnimatorParameterKind Kind() const { return kind_; }

 private:
  friend class Animator;
  AnimatorSlot(ObjectId owner, std::uint32_t place, AnimatorParameterKind kind, std::string_view name)
      : owner_(owner), place_(place), kind_(kind), name_(name) {}

  ObjectId owner_{};  // none: the slot always acts by its name
  std::uint32_t place_ = 0;
  AnimatorParameterKind kind_ = AnimatorParameterKind::Bool;
  std::string name_;
};

}  // namespace engine
