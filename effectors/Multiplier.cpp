#include "effectors/Multiplier.h"

#include "effectors/NonFunctionalEffector.h"
#include "utility/NotImplementedException.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(Multiplier, BaseEffectorProperty, "GameFramework.Effectors.Multiplier");

void Multiplier::OnModifyProperty(engine::Collider& /*other*/) {
  throw Utility::NotImplementedException(kNonFunctionalEffector);
}

}  // namespace GameFramework::Effectors
