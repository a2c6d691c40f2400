/*
 * Turns a method name into a persistent call, checking it before anything is stored. The target's
 * class key selects the method in the registry, then the argument's kind and, for objects, its
 * class are compared with what the method declares. Either failure logs an error and yields
 * nullopt, so the caller adds nothing to its list.
 */
#include "builder/Wire.h"

#include "engine/core/Debug.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace builder::detail {

namespace {
// Whatever is not a Component is keyed as a SceneObject.
engine::TypeKey ClassOf(engine::Object& object) {
  if (auto* component = dynamic_cast<engine::Component*>(&object)) return component->Type().key;
  return engine::KeyOf<engine::SceneObject>();
}

std::string NameOf(engine::TypeKey key) {
  const engine::TypeInfo* info = engine::TypeRegistry::Find(key);
  return info ? info->fullName
              : (key == engine::KeyOf<engine::SceneObject>() ? "SceneObject" : "an unregistered class");
}

bool Fits(const engine::MethodInfo& method, const engine::CallArgument& argument) {
  // Kinds must be equal; no conversion between them is tried.
  if (method.argument != argument.kind) return false;
  if (argument.kind != engine::ArgumentKind::Object) return true;
  engine::Object* object = argument.objectValue.Get();
  // An empty reference has no class to compare, so it is refused.
  if (!object) return false;
  const engine::TypeKey given = ClassOf(*object);
  return given == method.objectArgument || engine::TypeRegistry::IsSubclassOf(given, method.objectArgument);
}
}  // namespace

std::optional<engine::PersistentCall> NamedCall(engine::Object& target, std::string_view method,
                                                engine::CallArgument argument) {
  const engine::TypeKey type = ClassOf(target);
  const engine::MethodInfo* found = engine::MethodRegistry::Find(type, method);
  if (!found) {
    engine::Debug::LogError("No method \"" + std::string(method) + "\" is registered on " + NameOf(type) + ".");
    return std::nullopt;
  }
  if (!Fits(*found, argument)) {
    engine::Debug::LogError("The method \"" + std::string(method) + "\" of " + NameOf(type) +
                            " does not take that argument.");
    return std::nullopt;
  }
  return engine::PersistentCall{engine::Ref<engine::Object>(&target), found, std::move(argument)};
}

}  // namespace builder::detail
