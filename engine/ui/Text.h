#pragma once
// A UI text label.

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Text final : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
};

}  // namespace engine
