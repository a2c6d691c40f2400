#pragma once
// A sound asset as the engine knows it: a name and a length in seconds.
// Shared between sources through std::shared_ptr; nothing is ever heard.

#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds at pitch 1
};

}  // namespace engine
