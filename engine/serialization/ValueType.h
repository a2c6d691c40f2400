#pragma once
// What a serialised value is, as data: its kind and, where it has one, the
// class behind it (the enumeration, the record, the referenced class, the
// base of a polymorphic record) or the element of a list. Tools read it to
// show or generate values; the reader and the writer go by the C++ type.

#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class ValueKind : std::uint8_t {
  Bool,
  Int,
  Float,
  String,
  Enum,  // by member name
  Vector2,
  Vector3,
  Vector4,
  Quaternion,    // [x, y, z, w]
  Color,         // [r, g, b, a]
  ObjectRef,     // a local id of a scene object in the same file, or null
  ComponentRef,  // a local id of a component in the same file, or null
  EventList,     // calls: target id, method name, fixed argument
  Record,        // an object of fields
  Pointer,       // a record of a class derived from `type`, named by "$type", or null
  List,          // an array of `element`
};

struct EnumMember {
  long long value = 0;
  std::string_view name;
};

struct ValueType {
  explicit ValueType(ValueKind kind, TypeKey type = nullptr, const ValueType* element = nullptr,
                     bool isUnsigned = false, std::span<const EnumMember> members = {})
      : kind(kind), type(type), element(element), isUnsigned(isUnsigned), members(members) {}

  ValueKind kind = ValueKind::Bool;
  TypeKey type = nullptr;
  const ValueType* element = nullptr;
  bool isUnsigned = false;              // for ValueKind::Int
  std::span<const EnumMember> members;  // for ValueKind::Enum
};

const char* ValueKindName(ValueKind kind);

}  // namespace engine
