/*
 * Forwards screen size reads and writes to the current world's input state, so the size belongs to
 * that world.
 */
#include "engine/Screen.h"

#include "engine/InputSystem.h"
#include "engine/World.h"

namespace engine {

int Screen::Width() { return World::Current().Input().State().ScreenWidth(); }
int Screen::Height() { return World::Current().Input().State().ScreenHeight(); }
void Screen::SetResolution(int width, int height) { World::Current().Input().State().SetScreenSize(width, height); }

}  // namespace engine
