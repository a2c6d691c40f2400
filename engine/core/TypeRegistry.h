#pragma once
// The registry of the system's classes: full (dotted) and short names, the
// subclass test and every subclass of a class in a stable order (sorted by
// full name). Classes register themselves with AF_REGISTER_TYPE in their
// source file; the type key is a per-type address, so lookups by key never
// compare strings.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

using TypeKey = const void*;

template <class T>
TypeKey KeyOf() {
  static const char key = 0;
  return &key;
}

struct TypeInfo {
  TypeKey key = nullptr;
  std::string fullName;   // "GameFramework.EC.LifeComponent"
  std::string shortName;  // "LifeComponent"
  TypeKey base = nullptr; // none for a root class
  bool isAbstract = false;
};

class TypeRegistry {
 public:
  static const TypeInfo& Register(TypeKey key, std::string_view fullName, TypeKey base, bool isAbstract);
  static const TypeInfo* Find(TypeKey key);
  static const TypeInfo* FindByName(std::string_view fullName);
  // True when `type` derives from `base`, directly or not; a class does not derive from itself.
  static bool IsSubclassOf(TypeKey type, TypeKey base);
  // Every registered class deriving from `base`, abstract ones included, sorted by full name.
  static std::vector<const TypeInfo*> SubclassesOf(TypeKey base);

  template <class T>
  static const TypeInfo* Of() {
    return Find(KeyOf<T>());
  }
};

namespace detail {
template <class T, class Base>
struct TypeRegistration {
  explicit TypeRegistration(std::string_view fullName) {
    TypeRegistry::Register(KeyOf<T>(), fullName, std::is_same_v<Base, void> ? nullptr : KeyOf<Base>(),
                           std::is_abstract_v<T>);
  }
};
}  // namespace detail

}  // namespace engine

#include <type_traits>

#define AF_TYPE_CONCAT_INNER(a, b) a##b
#define AF_TYPE_CONCAT(a, b) AF_TYPE_CONCAT_INNER(a, b)
// Registers `Type` (deriving from `Base`, or void) under its dotted full name.
#define AF_REGISTER_TYPE(Type, Base, FullName) \
  static const ::engine::detail::TypeRegistration<Type, Base> AF_TYPE_CONCAT(afTypeRegistration_, __LINE__){FullName}
