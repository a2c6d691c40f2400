#include "effectors/Merger.h"

#include "effectors/NonFunctionalEffector.h"
#include "utility/NotImplementedException.h"

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(Merger, BaseEffectorProperty, "GameFramework.Effectors.Merger");

void Merger::OnModifyProperty(engine::Collider& /*other*/) {
  throw Utility::NotImplementedException(kNonFunctionalEffector);
}

}  // namespace GameFramework::Effectors
