#pragma once
// The target test that a zone and each of its properties apply with their own
// fields: the contact's object is the target object, or carries the target
// tag. A target object that is none never matches; neither does a tag that is
// none (an empty tag is set, and matches objects tagged "").

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <optional>
#include <string>

namespace GameFramework::Effectors {

inline bool IsEffectorTarget(const engine::SceneObject& object, const engine::Ref<engine::SceneObject>& targetObject,
                             const std::optional<std::string>& targetTag) {
  if (targetObject.Id() == object.Id() && targetObject.Get()) return true;
  return targetTag && object.CompareTag(*targetTag);
}

}  // namespace GameFramework::Effectors
