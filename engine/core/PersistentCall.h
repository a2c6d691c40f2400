#pragma once
// A call of an event list that level data names: a registered method of its
// target, with the fixed argument the method takes (if any). Level files hold
// these; calls added in code are closures and cannot be written.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

struct MethodInfo;

enum class ArgumentKind : std::uint8_t { None, Bool, Int, Float, String, Object };

struct CallArgument {
  ArgumentKind kind = ArgumentKind::None;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
  Ref<Object> objectValue;  // a scene object or a component; copied into a template's copy like any Ref
};

struct PersistentCall {
  Ref<Object> target;
  const MethodInfo* method = nullptr;
  CallArgument argument;
};

}  // namespace engine
