#pragma once
// What the editing tools need of a class chosen from a drop-down of subclasses,
// whatever the base class.

#include "engine/core/TypeRegistry.h"

#include <vector>

namespace GameFramework::Utility {

class ISerializableTypeData {
 public:
  virtual ~ISerializableTypeData() = default;
  // None when nothing is chosen.
  virtual const engine::TypeInfo* GetSelectedType(bool debug) = 0;
  virtual const engine::TypeInfo* GetBaseType() const = 0;
  virtual const std::vector<const engine::TypeInfo*>& GetValidTypes() const = 0;
};

}  // namespace GameFramework::Utility
