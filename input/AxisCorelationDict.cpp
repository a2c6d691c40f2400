#include "input/AxisCorelationDict.h"

namespace GameFramework::InputFramework {

AF_REGISTER_TYPE(AxisCorelationDict, void, "GameFramework.InputFramework.AxisCorelationDict");

}  // namespace GameFramework::InputFramework
