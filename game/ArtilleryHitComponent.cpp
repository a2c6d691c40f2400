#include "game/ArtilleryHitComponent.h"

AF_REGISTER_TYPE(ArtilleryHitComponent, engine::Component, "ArtilleryHitComponent");
