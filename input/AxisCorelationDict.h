#pragma once
// Binds one axis mapping to one gesture axis (screen x or screen y).

#include "input/AxisInfo.h"
#include "input/InputAxis.h"
#include "engine/serialization/FieldDeclarationFwd.h"

namespace GameFramework::InputFramework {

struct AxisCorelationDict {
  static void DeclareFields(engine::FieldDeclaration<AxisCorelationDict>& fields);
  InputAxis inputAxis = InputAxis::Horizontal;
  AxisInfo axisInfo;
};

}  // namespace GameFramework::InputFramework
