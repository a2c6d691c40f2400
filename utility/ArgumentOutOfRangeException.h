#pragma once
// The failure raised where an index is out of range by design (a negative
// input info index). The engine's per-callback guard logs it as an error and
// the frame goes on.

#include <stdexcept>
#include <string>

namespace GameFramework::Utility {

class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  explicit ArgumentOutOfRangeException(const std::string& message) : std::out_of_range(message) {}
};

}  // namespace GameFramework::Utility
