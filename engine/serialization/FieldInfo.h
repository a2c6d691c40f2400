#pragma once
// One serialised field of a class: its name in files, its value type, and
// what an editor needs: the range it keeps the value in and the condition
// under which it shows the field. The accessors read and write the field of
// an object of the declaring class.

#include "engine/serialization/ValueType.h"

#include "engine/serialization/Json.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class ReadContext;
class WriteContext;

struct FieldRange {
  double min = 0.0;
  double max = 0.0;
};

// The field shows only when `sourceField` (another field of the same object)
// holds `compareValue` as written in a file; with `inverse`, only when it does not.
struct DisplayCondition {
  std::string sourceField;
  Json compareValue;
  bool inverse = false;
  bool hideInInspector = true;
};

struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  std::optional<FieldRange> range;
  std::optional<DisplayCondition> condition;
  std::function<Json(const void* owner, WriteContext& context)> write;
  // Checks a value without an object; reading only follows a clean check.
  std::function<bool(const Json& value, ReadContext& context)> check;
  std::function<void(void* owner, const Json& value, ReadContext& context)> read;
};

}  // namespace engine
