/*
 * Maps each kind of serialised value to a fixed English phrase, returned as a string literal that
 * stays valid for the whole run and is not the caller's to free.
 */
#include "engine/serialization/ValueType.h"

namespace engine {

const char* ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Int:
      return "integer";
    case ValueKind::Float:
      return "number";
    case ValueKind::String:
      return "string";
    case ValueKind::Enum:
      return "enumeration member";
    case ValueKind::Vector2:
      return "vector of 2";
    case ValueKind::Vector3:
      return "vector of 3";
    case ValueKind::Vector4:
      return "vector of 4";
    case ValueKind::Quaternion:
      return "quaternion";
    case ValueKind::Color:
      return "colour";
    case ValueKind::ObjectRef:
      return "object id";
    case ValueKind::ComponentRef:
      return "component id";
    case ValueKind::EventList:
      return "event list";
    case ValueKind::Record:
      return "record";
    case ValueKind::Pointer:
      return "typed record";
    case ValueKind::List:
      return "list";
  }
  // With no default case above, compilers that check enum switches can report a kind without a
  // phrase; a value outside the enumeration ends here.
  return "value";
}

}  // namespace engine
