#include "engine/ui/Text.h"

namespace engine {

AF_REGISTER_TYPE(Text, Graphic, "Engine.Text");

}  // namespace engine
