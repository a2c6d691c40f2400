#pragma once
// Every class with serialised fields (see SerializedType), keyed like the
// type registry, and the walks over a class's fields with those of its bases
// (bases first) that reading and writing share.

#include "engine/serialization/Json.h"
#include "engine/serialization/SerializedType.h"

#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class ReadContext;
class WriteContext;

// A field and the class that declares it.
struct FieldOf {
  const SerializedType* owner = nullptr;
  const FieldInfo* field = nullptr;
};

class FieldRegistry {
 public:
  static const SerializedType& Register(SerializedType type);
  static const SerializedType* Find(TypeKey key);
  static const SerializedType* Find(const std::type_info& info);
  // By the type registry's full name.
  static const SerializedType* FindByName(std::string_view fullName);
  // Every registered class, in registration order.
  static std::vector<const SerializedType*> All();

  // The fields of `key` and its bases, bases first.
  static std::vector<FieldOf> FieldsOf(TypeKey key);
  static FieldOf FindField(TypeKey key, std::string_view name);
  // `object` (of class `from`) as its base `to`.
  static void* Upcast(void* object, TypeKey from, TypeKey to);

  static Json WriteFields(TypeKey key, const void* object, WriteContext& context);
  // An object of fields of `key`; keys starting with '$' belong to the caller.
  static bool CheckFields(TypeKey key, const Json& fields, ReadContext& context);
  static void ReadFields(TypeKey key, void* object, const Json& fields, ReadContext& context);

  // Whether an editor shows `field` of an object whose fields, as written, are `fields`.
  static bool IsShown(const FieldInfo& field, const Json& fields);
};

}  // namespace engine
