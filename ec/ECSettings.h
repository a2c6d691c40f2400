#pragma once
// The editing tools' settings asset for entities: the component classes they
// treat as an entity's defaults. Nothing at run time reads it.

#include "utility/SerializableEntityComponent.h"

#include <vector>

namespace GameFramework::EC {

class ECSettings {
 public:
  static constexpr const char* menuPath = "EC/ECSettings";
  static constexpr const char* defaultFileName = "ECSettings";

  const std::vector<Utility::SerializableEntityComponent>& DefaultEntityComponents() const {
    return defaultEntityComponents;
  }

  std::vector<Utility::SerializableEntityComponent> defaultEntityComponents;
};

}  // namespace GameFramework::EC
