#include "input/AxisInfo.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(AxisInfo, void, "GameFramework.InputFramework.AxisInfo");

}  // namespace GameFramework::InputFramework
