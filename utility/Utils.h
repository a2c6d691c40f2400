#pragma once
// Shared helpers of the framework: finding a component of the level by tag,
// and mapping a value from one range into another.

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/World.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace GameFramework::Utility {

class Utils {
 public:
  // The component T of the active object tagged `tag`; null (and an error
  // naming T) when no such object exists, null when it lacks a T.
  template <class T>
  static T* FindInLevel(std::string_view tag);

  // Linear map of `input` from [input_start, input_end] onto the output range,
  // clamped to it; a falling output range maps mirrored. Equal input bounds
  // give output_start below the bound and output_end from it on. Every input
  // but NaN gives a number inside the output range; NaN gives output_start.
  static float MapToRange(float input, float input_start, float input_end, float output_start, float output_end);

  // Sets the activation of an object that may be gone; none does nothing.
  static void SetActive(const engine::Ref<engine::SceneObject>& object, bool active);

  // The dotted full name of a registered class, else the compiler's name.
  template <class T>
  static std::string FullTypeName();
};

template <class T>
std::string Utils::FullTypeName() {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Of<T>()) return info->fullName;
  return typeid(T).name();
}

template <class T>
T* Utils::FindInLevel(std::string_view tag) {
  engine::SceneObject* found = engine::World::Current().FindWithTag(tag);
  if (!found) {
    engine::Debug::LogError(FullTypeName<T>() + " not found in Level!");
    return nullptr;
  }
  return found->GetComponent<T>();
}

}  // namespace GameFramework::Utility
