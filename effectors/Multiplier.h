#pragma once
// A declared zone property for multiplying objects, without behaviour yet:
// using it raises a not-implemented failure, which ends the zone's handling
// of that contact.

#include "effectors/BaseEffectorProperty.h"

namespace GameFramework::Effectors {

class Multiplier final : public BaseEffectorProperty {
 protected:
  void OnModifyProperty(engine::Collider& other) override;
};

}  // namespace GameFramework::Effectors
