#pragma once
// A zone property that stops the movement of what touches it; with a
// countdown the movement resumes when it runs out, otherwise for good.

#include "effectors/BaseEffectorProperty.h"

namespace GameFramework::Effectors {

class Stunner final : public BaseEffectorProperty {
 protected:
  void OnModifyProperty(engine::Collider& other) override;

 private:
  engine::Routine Stun(engine::Collider& other) const;
};

}  // namespace GameFramework::Effectors
