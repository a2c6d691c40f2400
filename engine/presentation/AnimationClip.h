#pragma once
// An animation clip as the engine knows it: a name and a length in seconds.

#include <string>

namespace engine {

struct AnimationClip {
  std::string name;
  float length = 0.0f;
  friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

}  // namespace engine
