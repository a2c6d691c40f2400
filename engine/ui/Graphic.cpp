#include "engine/ui/Graphic.h"

namespace engine {

AF_REGISTER_TYPE(Graphic, Component, "Engine.Graphic");

}  // namespace engine
