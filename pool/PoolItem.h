#pragma once
// One line of a pool's set-up: a template object and how many copies to make.

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>

namespace ObjectPool {

struct PoolItem {
  static void DeclareFields(engine::FieldDeclaration<PoolItem>& fields);
  engine::Ref<engine::SceneObject> templateObject;  // what to copy
  std::int32_t amount = 0;
};

}  // namespace ObjectPool
