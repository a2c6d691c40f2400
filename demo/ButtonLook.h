#pragma once
// How a demo button looks: its image's colour and its caption's ink and size.

#include "engine/core/Math.h"

namespace demo {

struct ButtonLook {
  engine::Color fill = engine::Color::White();
  engine::Color ink = engine::Color::White();
  int fontSize = 14;
};

}  // namespace demo
