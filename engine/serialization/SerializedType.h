#pragma once
// A class whose fields files hold: its own declared fields, the base whose
// fields come before them, and how to make one (a component added to an
// object, or a record on its own). Objects pass as `void*` to the exact class.

#include "engine/serialization/FieldInfo.h"

#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class SceneObject;

struct SerializedType {
  TypeKey key = nullptr;
  TypeKey base = nullptr;  // none for a root, or when the base has no fields
  const std::type_info* info = nullptr;
  void* (*toBase)(void* object) = nullptr;
  std::vector<FieldInfo> fields;  // own, in declaration order
  bool isComponent = false;
  // Null for abstract classes and those without a default constructor.
  void* (*addComponent)(SceneObject& owner) = nullptr;
  Component* (*asComponent)(void* object) = nullptr;
  void* (*createRecord)() = nullptr;
  void (*destroyRecord)(void* record) = nullptr;
};

}  // namespace engine
