#pragma once
// The failure raised where a value is taken as a class it is not of. Raised
// on purpose (the typed movement-mode lookup); the engine's per-callback guard
// logs it as an error and the frame goes on.

#include <stdexcept>
#include <string>

namespace GameFramework::Utility {

class InvalidCastException : public std::runtime_error {
 public:
  explicit InvalidCastException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace GameFramework::Utility
