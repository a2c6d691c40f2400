#pragma once
// Binds one axis mapping to one gesture axis (screen x or screen y).

#include "input/AxisInfo.h"
#include "input/InputAxis.h"

namespace GameFramework::InputFramework {

struct AxisCorelationDict {
  InputAxis inputAxis = InputAxis::Horizontal;
  AxisInfo axisInfo;
};

}  // namespace GameFramework::InputFramework
