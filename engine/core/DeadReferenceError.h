#pragma once
// The failure of using a reference to an object that is gone (or was never
// set) through -> or *. Like any failure it ends the callback that made it:
// the world's callback guard logs it as an error naming the type, and play
// goes on with the next callback. Code that expects the object may be gone
// tests Get() first.

#include "engine/core/TypeRegistry.h"

#include <stdexcept>
#include <typeinfo>

namespace engine {

class DeadReferenceError : public std::runtime_error {
 public:
  // `type` names the class: its registered full name, else its C++ name.
  DeadReferenceError(TypeKey key, const std::type_info& type, bool wasSet);

  [[noreturn]] static void Throw(TypeKey key, const std::type_info& type, bool wasSet);
};

}  // namespace engine
