/*
 * Registers ECSettings under its full name, with no base type.
 */
#include "ec/ECSettings.h"

namespace GameFramework::EC {

AF_REGISTER_TYPE(ECSettings, void, "GameFramework.EC.ECSettings");

}  // namespace GameFramework::EC
