#pragma once
// The failure raised by a declared feature that has no behaviour yet. Raised
// on purpose (placeholder effector properties); the engine's per-callback
// guard logs it as an error and the frame goes on.

#include <stdexcept>
#include <string>

namespace GameFramework::Utility {

class NotImplementedException : public std::runtime_error {
 public:
  explicit NotImplementedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace GameFramework::Utility
