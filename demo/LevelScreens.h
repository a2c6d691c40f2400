#pragma once
// The screens every level has: the scene's event system and the UI manager
// (tagged "UIManager", carrying the UI animator) with its eight canvases as
// children, each with its screen component and its buttons wired to it.

namespace builder {
class SceneBuilder;
}

namespace demo {

void BuildLevelScreens(builder::SceneBuilder& scene);

}  // namespace demo
