/*
 * Builds the error text from the type's name and whether the reference was ever set, then throws
 * it.
 */
#include "engine/core/DeadReferenceError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {

namespace {

std::string NameOf(TypeKey key, const std::type_info& type) {
  if (const TypeInfo* info = TypeRegistry::Find(key)) return info->fullName;
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer must be released with free,
  // not delete.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  // If demangling fails, the raw type_info name is used. The string is copied before the buffer is
  // released.
  return status == 0 && readable ? readable.get() : type.name();
}

std::string Message(TypeKey key, const std::type_info& type, bool wasSet) {
  const std::string name = NameOf(key, type);
  return wasSet ? "A reference to a destroyed " + name + " was used."
                : "A reference to a " + name + " that was never set was used.";
}

}  // namespace

DeadReferenceError::DeadReferenceError(TypeKey key, const std::type_info& type, bool wasSet)
    : std::runtime_error(Message(key, type, wasSet)) {}

void DeadReferenceError::Throw(TypeKey key, const std::type_info& type, bool wasSet) {
  throw DeadReferenceError(key, type, wasSet);
}

}  // namespace engine
