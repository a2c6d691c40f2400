/*
 * Reads and sets the screen size held in the current world's input state, looking that world up at
 * each call.
 */
#include "engine/render/Screen.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace engine {

int Screen::Width() { return World::Current().Input().State().ScreenWidth(); }
int Screen::Height() { return World::Current().Input().State().ScreenHeight(); }
void Screen::SetResolution(int width, int height) { World::Current().Input().State().SetScreenSize(width, height); }

}  // namespace engine
